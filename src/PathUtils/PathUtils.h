#pragma once
// Finds asset files by relative name in the executable's folder and its parents,
// up to the first folder that holds "CMakeLists.txt".
#include <filesystem>
#include <string>
#include <vector>

// A regular file (or a link to one) that opens for reading; folders never count.
bool fileExists(const std::string& path);

// The one existing path for name, or "" when no searched folder holds it. Fatal when found more than once.
std::string getAssetPath(const std::string& name);

// One step of the climb; candidates collects the paths found so far.
std::string searchAssetPath(const std::filesystem::path& directory, const std::string& name,
                            std::vector<std::string>& candidates);

std::vector<std::string> findTexturePaths(const std::vector<std::string>& names);
std::string findShaderFilePath(const std::string& name);
