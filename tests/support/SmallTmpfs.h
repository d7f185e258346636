#pragma once
// A full disk for tests: a 64 KiB tmpfs mounted over a folder while it lives, where a bigger write fails with
// ENOSPC. Only files in that folder meet the full disk; the rest of the process writes as before.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallTmpfs {
public:
    explicit SmallTmpfs(const std::filesystem::path& folder) : folder_(folder)
    {
        mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

namespace small_tmpfs_detail {

inline bool writeProcessFile(const char* path, const std::string& text)
{
    const int file = open(path, O_WRONLY);
    if (file < 0)
        return false;
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(file) == 0 && written;
}

} // namespace small_tmpfs_detail

// Lets this process mount a SmallTmpfs. Root may as it is. Any other user enters a user namespace of its own,
// keeping its user and group ids, with a mount namespace whose mounts no other process sees; that takes a
// process of a single thread (a fresh child, before it starts Vulkan) and a kernel that allows it, and fails
// inside a chroot. Returns the empty string, else why not.
inline std::string gainTheRightToMount()
{
    if (geteuid() == 0)
        return "";
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("no user namespace of its own: ") + std::strerror(errno);
    using small_tmpfs_detail::writeProcessFile;
    if (!writeProcessFile("/proc/self/setgroups", "deny") ||
        !writeProcessFile("/proc/self/uid_map", user + " " + user + " 1") ||
        !writeProcessFile("/proc/self/gid_map", group + " " + group + " 1"))
        return std::string("the ids of the user namespace could not be set: ") + std::strerror(errno);
    return "";
}
