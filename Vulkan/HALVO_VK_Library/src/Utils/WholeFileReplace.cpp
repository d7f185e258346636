#include "WholeFileReplace.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/RegularFile.h"

namespace fs = std::filesystem;

namespace {

// The signals that end the program by default and are sent to end it: the terminal closing, Ctrl+C,
// Ctrl+\ and kill.
constexpr std::array<int, 4> kEndingSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The temporary file of the write under way, read by the signal handler. One write runs at a time: only
// the game's main thread writes files.
char temporaryPath[4096];
std::array<struct sigaction, kEndingSignals.size()> earlierActions;

extern "C" void removeTemporaryFileAndEnd(int signalNumber)
{
    unlink(temporaryPath);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        if (kEndingSignals[i] == signalNumber)
            sigaction(signalNumber, &earlierActions[i], nullptr);
    // Blocked while this handler runs; delivered with the earlier action as soon as it returns.
    raise(signalNumber);
}

// While it lives, an ending signal removes the temporary file before it ends the program, and a write
// beyond the file-size limit fails with EFBIG instead of ending the program.
class TemporaryFileSignalGuard {
public:
    TemporaryFileSignalGuard()
    {
        struct sigaction removeAndEnd {};
        removeAndEnd.sa_handler = removeTemporaryFileAndEnd;
        sigemptyset(&removeAndEnd.sa_mask);
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            sigaction(kEndingSignals[i], nullptr, &earlierActions[i]);
            if (earlierActions[i].sa_handler != SIG_IGN) // a signal the program ignores stays ignored
                sigaction(kEndingSignals[i], &removeAndEnd, nullptr);
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &earlierFileSizeAction_);
    }
    ~TemporaryFileSignalGuard()
    {
        sigaction(SIGXFSZ, &earlierFileSizeAction_, nullptr);
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
            sigaction(kEndingSignals[i], &earlierActions[i], nullptr);
    }
    TemporaryFileSignalGuard(const TemporaryFileSignalGuard&) = delete;
    TemporaryFileSignalGuard& operator=(const TemporaryFileSignalGuard&) = delete;

private:
    struct sigaction earlierFileSizeAction_ {};
};

std::string lastError()
{
    return std::strerror(errno);
}

std::string writeAll(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems report a full disk only when the data goes out.
    return fsync(file) == 0 ? "" : lastError();
}

// The permissions a new file of the program gets.
mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes the bytes to a new file named from the template in temporaryPath and renames it over target.
std::string writeTemporaryAndRename(const fs::path& target, std::string_view bytes)
{
    const int file = mkstemp(temporaryPath);
    if (file < 0)
        return lastError();
    std::string problem = fchmod(file, newFileMode()) == 0 ? writeAll(file, bytes) : lastError();
    if (close(file) != 0 && problem.empty())
        problem = lastError();
    if (problem.empty() && std::rename(temporaryPath, target.c_str()) != 0)
        problem = lastError();
    if (!problem.empty())
        unlink(temporaryPath);
    return problem;
}

} // namespace

std::string replaceFileWhole(const std::string& path, std::string_view bytes)
{
    struct stat entry {};
    const bool somethingThere = lstat(path.c_str(), &entry) == 0;
    if (somethingThere && !kst::files::isRegularFile(path))
        return "something other than a regular file is in its place";
    fs::path target = path;
    if (somethingThere && S_ISLNK(entry.st_mode)) {
        std::error_code error;
        target = fs::canonical(path, error);
        if (error)
            return error.message();
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string temporaryTemplate = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    if (temporaryTemplate.size() >= sizeof temporaryPath)
        return std::strerror(ENAMETOOLONG);
    std::memcpy(temporaryPath, temporaryTemplate.c_str(), temporaryTemplate.size() + 1);
    TemporaryFileSignalGuard guard;
    return writeTemporaryAndRename(target, bytes);
}
