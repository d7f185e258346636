// The GPU tests of the street's objects; started with STREET_OBJECTS_BROKEN_ASSET set (by BrokenAssetsTest, in a
// copy of the project), the program instead builds the one object that case names and judges how it failed.
#include <cstdlib>

#include "BrokenAssetCases.h"
#include "TestProgram.h"

int main(int argc, char** argv)
{
    if (const char* brokenCase = std::getenv(brokenAssetCaseVariable))
        runBrokenAssetCase(brokenCase);
    return runAllTestsInAScratchFolderOfTheirOwn(argc, argv);
}
