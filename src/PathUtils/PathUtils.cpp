/*
 * Resolves asset names to paths by climbing from the executable's folder towards the root.
 * getAssetPath starts the climb, searchAssetPath calls itself once per folder and hands the same
 * candidates vector upwards, and decideOnCandidates judges the collected paths once the climb has
 * ended. findTexturePaths and findShaderFilePath turn the empty result for a missing file into a
 * fatal error.
 */
#include "PathUtils/PathUtils.h"

#include <fstream>

#include "KstLog.h"
#include "files/RegularFile.h"
#include "PathUtils/ExecutablePath.h"

namespace fs = std::filesystem;

namespace {

fs::path canonicalOrAsGiven(const std::string& path)
{
    // With an error_code the call reports a file system error here instead of throwing, and the
    // path is then compared as given.
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? fs::path(path) : canonical;
}

// Two candidates naming the same file (an absolute name joins to itself in every folder) count once.
bool isKnownCandidate(const std::string& path, const std::vector<std::string>& candidates)
{
    const fs::path canonical = canonicalOrAsGiven(path);
    for (const std::string& candidate : candidates)
        if (canonicalOrAsGiven(candidate) == canonical)
            return true;
    return false;
}

// Runs after the whole climb, so a second copy in a parent folder is reported rather than hidden
// by the nearer one.
std::string decideOnCandidates(const std::string& name, const std::vector<std::string>& candidates)
{
    if (candidates.empty())
        return "";
    if (candidates.size() == 1)
        return candidates.front();
    KST_LOG_WARNING("Ambiguous asset file path: '" + name + "'");
    KST_LOG_WARNING("Found this path at multiple locations. Don't know which one shall be used. Candidates are:");
    for (const std::string& candidate : candidates)
        KST_LOG("  - " + candidate);
    KST_FATAL("Remove all duplicates to fix this!");
}

} // namespace

bool fileExists(const std::string& path)
{
    // On Linux a stream can open a folder without an error, so the file type is checked first.
    if (!kst::files::isRegularFile(path))
        return false;
    std::ifstream stream(path);
    return stream.good();
}

std::string getAssetPath(const std::string& name)
{
    char executablePath[kExecutablePathBufferSize];
    const std::size_t length = queryExecutablePath(executablePath, kExecutablePathBufferSize);
    if (length == 0 || length == kExecutablePathBufferSize)
        KST_FATAL("Error retrieving executable path on Windows!");
    std::vector<std::string> candidates;
    return searchAssetPath(fs::path(std::string(executablePath, length)).parent_path(), name, candidates);
}

std::string searchAssetPath(const fs::path& directory, const std::string& name, std::vector<std::string>& candidates)
{
    const std::string joined = (directory / name).string();
    if (fileExists(joined) && !isKnownCandidate(joined, candidates))
        candidates.push_back(joined);

    // The folder holding CMakeLists.txt is itself searched before the climb stops; otherwise the
    // root ends it, being its own parent_path. From /p/build/bin with that file only in /p, the
    // folders searched are bin, build and p.
    const bool isProjectTop = fileExists((directory / "CMakeLists.txt").string());
    if (!isProjectTop && directory.parent_path() != directory)
        return searchAssetPath(directory.parent_path(), name, candidates);
    return decideOnCandidates(name, candidates);
}

// Result i belongs to names[i], and the first name without a file ends the run.
std::vector<std::string> findTexturePaths(const std::vector<std::string>& names)
{
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) {
        std::string path = getAssetPath(name);
        if (path.empty())
            KST_FATAL("Could not find texture file: " + name);
        paths.push_back(std::move(path));
    }
    return paths;
}

std::string findShaderFilePath(const std::string& name)
{
    std::string path = getAssetPath(name);
    if (path.empty())
        KST_FATAL("Could not find shader file: " + name);
    return path;
}
