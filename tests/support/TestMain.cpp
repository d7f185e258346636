// The main of the test programs that need no other.
#include "TestProgram.h"

int main(int argc, char** argv)
{
    return runAllTestsInAScratchFolderOfTheirOwn(argc, argv);
}
