/*
 * Gives a test a uniquely named folder to write into, made on construction and deleted with its
 * contents on destruction; folder and write create the parent folders they need and return the
 * joined path.
 */
#pragma once
// A temporary folder tree of the test's own that removes itself.
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"

class TempTree {
public:
    TempTree() : root_(makeScratchFolder("brindlewick-test-")) {}
    ~TempTree()
    {
        // With an error_code, remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& root() const { return root_; }

    std::filesystem::path folder(const std::string& relative) const
    {
        std::filesystem::create_directories(root_ / relative);
        return root_ / relative;
    }

    std::filesystem::path write(const std::string& relative, const std::string& content = "") const
    {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    std::filesystem::path root_;
};
