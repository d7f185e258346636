#pragma once
// Runs in a working directory that holds only the given files (paths relative to the repository root, copied from
// it), and goes back to the previous working directory at the end. The asset search of DDS textures and shaders
// starts at the executable, so only the files opened relative to the working directory are affected.
#include <filesystem>
#include <string>
#include <vector>

#include "TempTree.h"

class WorkingDirectoryWith {
public:
    explicit WorkingDirectoryWith(const std::vector<std::string>& files) : previous_(std::filesystem::current_path())
    {
        for (const std::string& file : files) {
            const std::filesystem::path copy = tree_.write(file);
            std::filesystem::copy_file(previous_ / file, copy, std::filesystem::copy_options::overwrite_existing);
        }
        std::filesystem::current_path(tree_.root());
    }
    ~WorkingDirectoryWith() { std::filesystem::current_path(previous_); }
    WorkingDirectoryWith(const WorkingDirectoryWith&) = delete;
    WorkingDirectoryWith& operator=(const WorkingDirectoryWith&) = delete;

private:
    TempTree tree_;
    std::filesystem::path previous_;
};
