// The full disk of the tests stays with the process that mounted it: one killed while it holds it leaves no
// mount behind, in the host's mount table or in one that keeps a chroot from being removed.
#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/mount.h>

#include "SmallTmpfs.h"
#include "TempTree.h"

namespace {

// The mount table writes a space, tab, newline or backslash in a path as a backslash and three octal digits.
std::string withOctalEscapesDecoded(const std::string& text)
{
    const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto digits = text.begin() + static_cast<std::ptrdiff_t>(at) + 1;
        if (text[at] == '\\' && at + 3 < text.size() && std::all_of(digits, digits + 3, isOctal)) {
            decoded += static_cast<char>(std::stoi(text.substr(at + 1, 3), nullptr, 8));
            at += 3;
        } else {
            decoded += text[at];
        }
    }
    return decoded;
}

// Whether something is mounted at the path in this process's mount table, its mount points read whole.
bool mountedAt(const std::string& path)
{
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string id, parentId, device, root, mountPoint;
        fields >> id >> parentId >> device >> root >> mountPoint;
        if (withOctalEscapesDecoded(mountPoint) == path)
            return true;
    }
    return false;
}

TEST(SmallTmpfs, AProcessKilledWhileItHoldsOneLeavesNoMountBehind)
{
    SKIP_WHERE_NO_SMALL_TMPFS_CAN_BE_KEPT_PRIVATE();
    TempTree tree;
    // A space in the name, which the mount table escapes.
    const std::string folder = std::filesystem::canonical(tree.folder("full disk")).string();
    // The "fast" child is forked where the test stands, so it mounts over this very folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            const SmallTmpfs tmpfs(folder);
            if (!tmpfs.mounted())
                std::cerr << tmpfs.problem() << "\n";
            else if (!mountedAt(folder))
                std::cerr << "the child's own mount table shows no tmpfs at " << folder << "\n";
            else
                std::raise(SIGKILL);
            std::_Exit(1);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const bool left = mountedAt(folder);
    EXPECT_FALSE(left) << "a tmpfs stays mounted at " << folder;
    if (left)
        umount2(folder.c_str(), MNT_DETACH); // so that the temporary folder can go
}

} // namespace
