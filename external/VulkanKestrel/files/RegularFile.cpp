#include "files/RegularFile.h"

#include <filesystem>

namespace kst::files {

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace kst::files
