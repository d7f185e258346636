#pragma once
// A scratch folder made new for the calling user alone (mode 0700, mkdtemp), in the temporary folder: no
// folder or link that stands at some name already, another user's included, is ever taken for it.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline std::filesystem::path makeScratchFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "no scratch folder could be made from " + pattern);
    return pattern;
}
