/*
 * Reads a whole regular file into memory, and returns nothing when it cannot be opened, sized or
 * read in full.
 */
#include "files/RegularFile.h"

#include <filesystem>
#include <fstream>

namespace kst::files {

bool isRegularFile(const std::string& path)
{
    // With an error code, a failed lookup gives false instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::optional<std::vector<uint8_t>> readRegularFile(const std::string& path)
{
    if (!isRegularFile(path))
        return std::nullopt;
    // Opening at the end lets tellg report the size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? std::streamoff(file.tellg()) : -1;
    if (size < 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

} // namespace kst::files
