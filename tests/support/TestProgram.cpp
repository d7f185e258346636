#include "TestProgram.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "ScratchFolder.h"

int runAllTestsInAScratchFolderOfTheirOwn(int argc, char** argv)
{
    std::filesystem::path scratch;
    try {
        scratch = makeScratchFolder("brindlewick-tests-");
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    setenv("TMPDIR", scratch.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return result;
}
