/*
 * Finds asset files in a folder and reads whole files as bytes, 32-bit words or text for the asset
 * tests. The word reader builds on the byte reader. A file that cannot be opened reads as empty,
 * so callers that must tell the two apart have to check for the file themselves.
 */
#include "GameAssets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

std::vector<std::filesystem::path> filesWithExtension(const std::filesystem::path& folder,
                                                      const std::vector<std::string>& extensions)
{
    std::vector<std::filesystem::path> files;
    // directory_iterator throws on a missing folder; this check turns that case into an empty
    // list.
    if (!std::filesystem::is_directory(folder)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        // The extension includes its dot and is compared case by case: ".obj" matches a.obj but
        // not a.OBJ.
        if (entry.is_regular_file() && std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes it the same on every run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<uint32_t> readFileWords(const std::filesystem::path& path)
{
    const std::vector<uint8_t> bytes = readFileBytes(path);
    // The division drops a partial last word: 11 bytes give 2 words, and the last 3 bytes are not
    // copied.
    std::vector<uint32_t> words(bytes.size() / 4);
    // memcpy takes no null pointer, not even for no bytes, and an empty vector's data() may be one.
    if (!words.empty())
        std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

std::string readFileText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
