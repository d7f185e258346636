#include "GameLogic/Run/RunFailure.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "KstLog.h"
#include "PathUtils/PathUtils.h"

namespace fs = std::filesystem;

namespace {

// Some raised texts carry a line start of their own ("\nERROR: Failed to open file ..."); the line has its prefix.
std::string asLineMessage(const std::string& text)
{
    std::string message = text.substr(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
    const std::string ownPrefix = "ERROR:";
    if (message.compare(0, ownPrefix.size(), ownPrefix) == 0)
        message = message.substr(std::min(message.size(), message.find_first_not_of(' ', ownPrefix.size())));
    return message.empty() ? "The run ended on an error without a description" : message;
}

void reportError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const kst::PrintedError&) {
        // Its line stands.
    } catch (const kst::ErrorWithDetail& withDetail) {
        KST_LOG_ERROR(asLineMessage(withDetail.what()) + " " + withDetail.detail());
    } catch (const std::exception& unprinted) {
        KST_LOG_ERROR(asLineMessage(unprinted.what()));
    } catch (...) {
        KST_LOG_ERROR("The run ended on an error that does not describe itself");
    }
}

// The folder where the asset search stops: the one that holds the project's CMakeLists.txt. Empty when there is
// none above the executable.
fs::path repositoryRoot()
{
    try {
        const std::string projectFile = getAssetPath("CMakeLists.txt");
        return projectFile.empty() ? fs::path() : fs::canonical(fs::path(projectFile).parent_path());
    } catch (...) {
        return {};
    }
}

void reportStartingFolder()
{
    std::error_code error;
    const fs::path workingDirectory = fs::current_path(error);
    const fs::path root = repositoryRoot();
    if (error || root.empty() || fs::equivalent(workingDirectory, root, error))
        return;
    KST_LOG_ERROR("The game runs from the repository root " + root.string() +
                  ", where it opens its meshes, images and shaders, but it was started in " +
                  workingDirectory.string());
}

} // namespace

void reportRunFailure(const std::exception_ptr& error)
{
    reportError(error);
    reportStartingFolder();
}
