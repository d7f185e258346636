// A missing or broken mesh, DDS, JPG or PNG file ends the building of its object with that file's failure, never a
// crash: each case runs this program again in a copy of the project (the asset search from the copy's build/ stops
// at the copy's CMakeLists.txt, and the copy is the working directory) with one file broken.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BrokenAssetCases.h"
#include "PathUtils/ExecutablePath.h"
#include "TempTree.h"

void PrintTo(const BrokenAssetCase& brokenCase, std::ostream* out)
{
    *out << brokenCase.name;
}

namespace {

namespace fs = std::filesystem;

class BrokenAssets : public ::testing::TestWithParam<BrokenAssetCase> {};

fs::path thisProgram()
{
    char path[kExecutablePathBufferSize];
    const std::size_t length = queryExecutablePath(path, sizeof(path));
    return fs::path(std::string(path, length));
}

void breakFile(const fs::path& file, const BrokenAssetCase& brokenCase)
{
    if (brokenCase.breakage == Breakage::Removed) {
        fs::remove(file);
        return;
    }
    std::ofstream replaced(file, std::ios::binary | std::ios::trunc);
    if (brokenCase.breakage == Breakage::Garbage)
        replaced << "f 1/1/1 2/2/2 3/3/3\nthis is not what the file should hold\n";
    else if (brokenCase.breakage == Breakage::Replaced)
        replaced << brokenCase.replacement;
}

TEST_P(BrokenAssets, EndTheBuildingOfTheirObjectWithTheirFailure)
{
    const BrokenAssetCase& brokenCase = GetParam();
    TempTree project;
    project.write("CMakeLists.txt");
    const fs::path program = project.folder("build") / thisProgram().filename();
    fs::copy_file(thisProgram(), program);
    fs::copy("assets", project.root() / "assets", fs::copy_options::recursive);
    breakFile(project.root() / brokenCase.file, brokenCase);

    const std::string command = "cd '" + project.root().string() + "' && " + brokenAssetCaseVariable + "=" +
                                brokenCase.name + " '" + program.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "the case's program did not exit: " << status;
    EXPECT_EQ(0, WEXITSTATUS(status)) << "see the case's own report above";
}

INSTANTIATE_TEST_SUITE_P(Each, BrokenAssets, ::testing::ValuesIn(brokenAssetCases()),
                         [](const ::testing::TestParamInfo<BrokenAssetCase>& info) { return info.param.name; });

} // namespace
