/*
 * Points TMPDIR at a fresh folder before GoogleTest starts, so that temp_directory_path leads
 * there in the tests; a std::system_error that gets this far gives exit code 1.
 */
#include "TestProgram.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

#include <gtest/gtest.h>

#include "TempTree.h"

int runAllTestsInAScratchFolderOfTheirOwn(int argc, char** argv)
{
    try {
        const TempTree scratch;
        setenv("TMPDIR", scratch.root().c_str(), 1);
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    } catch (const std::system_error& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
