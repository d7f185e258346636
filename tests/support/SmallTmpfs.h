#pragma once
// A full disk for tests: a 64 KiB tmpfs mounted over a folder while it lives, where a bigger write fails with
// ENOSPC. Only files in that folder meet the full disk; the rest of the process writes as before.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace small_tmpfs_detail {

// A step that failed, and the errno it failed with.
struct Failure {
    const char* what = nullptr;
    int cause = 0;
};

inline std::string describe(const Failure& failure)
{
    return std::string(failure.what) + ": " + std::strerror(failure.cause);
}

// The ids a user namespace maps, written before any fork so that the steps below allocate nothing.
struct IdMaps {
    std::string user = std::to_string(geteuid()) + " " + std::to_string(geteuid()) + " 1";
    std::string group = std::to_string(getegid()) + " " + std::to_string(getegid()) + " 1";
};

inline bool writeProcessFile(const char* path, const std::string& text)
{
    const int file = open(path, O_WRONLY);
    if (file < 0)
        return false;
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(file) == 0 && written;
}

// Root may mount in a mount namespace of its own as it is. Any other user enters a user namespace of its own
// with it, keeping its user and group ids, which gives it the right to mount there. The copied mounts may still
// share their events with the host's (systemd makes "/" shared), and a tmpfs mounted below one of them would then
// show up there too, so they are made private. System calls only, so that a freshly forked child may take them.
inline Failure enterPrivateMountNamespace(const IdMaps& ids)
{
    const auto failed = [](const char* what) { return Failure{what, errno}; };
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return failed("no mount namespace of its own");
    } else {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return failed("no user and mount namespace of its own");
        if (!writeProcessFile("/proc/self/setgroups", "deny") || !writeProcessFile("/proc/self/uid_map", ids.user) ||
            !writeProcessFile("/proc/self/gid_map", ids.group))
            return failed("the ids of the user namespace could not be set");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failed("the mounts below \"/\" could not be made private (\"/\" must be a mount point)");
    return {};
}

// Returns the empty string, else why not.
inline std::string enterMountNamespaceOfItsOwn()
{
    // A second thread would stay in the earlier namespace and see none of its mounts.
    std::error_code error;
    const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task", error), {});
    if (error)
        return "the threads of the process could not be counted: " + error.message();
    if (threads != 1)
        return "the process runs " + std::to_string(threads) + " threads, and a mount namespace of its own takes one";
    const Failure failure = enterPrivateMountNamespace(IdMaps{});
    return failure.what ? describe(failure) : "";
}

// Tries the namespace in a child and returns the empty string, else why none can be had here.
inline std::string privateMountNamespaceProblem()
{
    const IdMaps ids;
    int report[2];
    if (pipe(report) != 0)
        return describe({"no pipe for the trial of a mount namespace", errno});
    const pid_t child = fork();
    if (child < 0)
        return describe({"no child for the trial of a mount namespace", errno});
    if (child == 0) {
        close(report[0]);
        const Failure failure = enterPrivateMountNamespace(ids);
        const bool told = write(report[1], &failure, sizeof failure) == static_cast<ssize_t>(sizeof failure);
        _exit(told ? 0 : 1);
    }
    close(report[1]);
    Failure failure;
    const bool told = read(report[0], &failure, sizeof failure) == static_cast<ssize_t>(sizeof failure);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!told || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the trial of a mount namespace ended without a word";
    // The step's text is a literal, at the same address in the forked child as here.
    return failure.what ? describe(failure) : "";
}

} // namespace small_tmpfs_detail

// The tmpfs is mounted in a mount namespace of the process's own, which it enters first and stays in, with
// nothing propagating to the host's: a process that crashes or is killed while it holds one leaves no tmpfs
// behind. Entering one takes a process of a single thread (a fresh child, before it starts Vulkan).
class SmallTmpfs {
public:
    explicit SmallTmpfs(const std::filesystem::path& folder)
        : folder_(folder), problem_(small_tmpfs_detail::enterMountNamespaceOfItsOwn())
    {
        if (problem_.empty() && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            problem_ = small_tmpfs_detail::describe({"no tmpfs could be mounted", errno});
    }
    ~SmallTmpfs()
    {
        if (mounted())
            umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return problem_.empty(); }
    // Why no tmpfs was mounted; empty when one was.
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path folder_;
    std::string problem_;
};

// Skips the test where no mount namespace of the process's own can be made private: in a chroot whose "/" is no
// mount point, or for a user who may make no user namespace. A tmpfs mounted there would reach the mount table of
// the whole machine. Put it first in the test body, in the parent of any child that mounts.
#define SKIP_WHERE_NO_SMALL_TMPFS_CAN_BE_KEPT_PRIVATE()                                                           \
    if (const std::string whyNot = small_tmpfs_detail::privateMountNamespaceProblem(); !whyNot.empty())          \
    GTEST_SKIP() << "no full disk can be mounted here, where no mount namespace of the process's own can be made " \
                    "private: "                                                                                   \
                 << whyNot
