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
#include <unistd.h>

namespace small_tmpfs_detail {

// What failed, with the cause errno names.
inline std::string failure(const char* what)
{
    const char* cause = std::strerror(errno);
    return std::string(what) + ": " + cause;
}

inline bool writeProcessFile(const char* path, const std::string& text)
{
    const int file = open(path, O_WRONLY);
    if (file < 0)
        return false;
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(file) == 0 && written;
}

// Root may mount in a mount namespace of its own as it is. Any other user enters a user namespace of its own
// with it, keeping its user and group ids, which gives it the right to mount there.
inline std::string unshareMounts()
{
    if (geteuid() == 0)
        return unshare(CLONE_NEWNS) == 0 ? "" : failure("no mount namespace of its own");
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return failure("no user and mount namespace of its own");
    if (!writeProcessFile("/proc/self/setgroups", "deny") ||
        !writeProcessFile("/proc/self/uid_map", user + " " + user + " 1") ||
        !writeProcessFile("/proc/self/gid_map", group + " " + group + " 1"))
        return failure("the ids of the user namespace could not be set");
    return "";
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
    const std::string problem = unshareMounts();
    if (!problem.empty())
        return problem;
    // The copied mounts may still share their events with the host's (systemd makes "/" shared), and a tmpfs
    // mounted below one of them would then show up there too.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failure("the mounts below \"/\" could not be made private (\"/\" must be a mount point)");
    return "";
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
            problem_ = small_tmpfs_detail::failure("no tmpfs could be mounted");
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
