// A file replaced whole or not at all: the earlier file survives every failure and every ending signal,
// and no temporary file stays behind.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "JudgedInChild.h"
#include "SmallTmpfs.h"
#include "TempTree.h"
#include "Utils/WholeFileReplace.h"

namespace fs = std::filesystem;

namespace {

const std::string earlierContent = "P6\n2\n1\n255\n" + std::string(6, '\x7f');

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The names in the folder other than the ones expected: a temporary file left behind shows here.
std::vector<std::string> namesBesides(const fs::path& folder, const std::vector<std::string>& expected)
{
    std::vector<std::string> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            others.push_back(name);
    }
    return others;
}

TEST(WholeFileReplace, WritesANewFileAndReplacesAnEarlierOneWithTheUsualPermissions)
{
    TempTree tree;
    const fs::path path = tree.root() / "shot.ppm";
    EXPECT_EQ(replaceFileWhole(path.string(), earlierContent), "");
    EXPECT_EQ(readFile(path), earlierContent);
    EXPECT_EQ(replaceFileWhole(path.string(), "second"), "");
    EXPECT_EQ(readFile(path), "second");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0666 & ~mask)) << "as a file opened for writing gets";
    EXPECT_EQ(namesBesides(tree.root(), {"shot.ppm"}), std::vector<std::string>{});
}

TEST(WholeFileReplace, ThroughALinkReplacesTheFileTheLinkNames)
{
    TempTree tree;
    const fs::path real = tree.write("shots/real.ppm", earlierContent);
    const fs::path link = tree.root() / "shot.ppm";
    fs::create_symlink(real, link);
    EXPECT_EQ(replaceFileWhole(link.string(), "new"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), "new");
    EXPECT_EQ(namesBesides(real.parent_path(), {"real.ppm"}), std::vector<std::string>{});
}

// What stands at the path: its kind, and its content when it is a regular file.
std::string standing(const fs::path& path)
{
    const fs::file_type type = fs::symlink_status(path).type();
    return std::to_string(static_cast<int>(type)) + (type == fs::file_type::regular ? ":" + readFile(path) : "");
}

void placeEarlierFile(const fs::path& path)
{
    std::ofstream(path, std::ios::binary) << earlierContent;
}

struct FailedWrite {
    const char* name;
    std::function<void(const fs::path& path)> place; // what stands at the path before the write
    std::function<std::string(const fs::path& path)> write;
    std::string problem;
};

void expectTheWriteToFailLeavingWhatStoodThere(const FailedWrite& c, const fs::path& folder)
{
    const fs::path path = folder / "shot.ppm";
    c.place(path);
    const std::string before = standing(path);
    EXPECT_EQ(c.write(path), c.problem) << c.name;
    EXPECT_EQ(standing(path), before) << c.name;
    EXPECT_EQ(namesBesides(folder, {"shot.ppm"}), std::vector<std::string>{}) << c.name;
}

std::string writeAMebibyte(const fs::path& path)
{
    return replaceFileWhole(path.string(), std::string(1 << 20, 'x'));
}

TEST(WholeFileReplace, AFailedWriteLeavesWhatStoodThereAndNoTemporaryFile)
{
    const std::string notRegular = "something other than a regular file is in its place";
    const FailedWrite cases[] = {
        {"file-size limit", placeEarlierFile,
         [](const fs::path& path) {
             const FileSizeLimit limit(4096);
             return writeAMebibyte(path);
         },
         "File too large"},
        {"a folder in its place", [](const fs::path& path) { fs::create_directory(path); }, writeAMebibyte,
         notRegular},
        {"a FIFO in its place", [](const fs::path& path) { mkfifo(path.c_str(), 0600); }, writeAMebibyte,
         notRegular},
        {"a link loop in its place", [](const fs::path& path) { fs::create_symlink(path, path); }, writeAMebibyte,
         notRegular},
        {"a dangling link in its place", [](const fs::path& path) { fs::create_symlink("gone.ppm", path); },
         writeAMebibyte, notRegular},
        {"a missing folder", [](const fs::path&) {},
         [](const fs::path& path) { return writeAMebibyte(path.parent_path() / "missing" / "shot.ppm"); },
         "No such file or directory"},
    };
    for (const FailedWrite& c : cases) {
        TempTree tree;
        expectTheWriteToFailLeavingWhatStoodThere(c, tree.folder("shots"));
    }
}

// The full file system is a small tmpfs over the folder, mounted in a child process of its own.
TEST(WholeFileReplace, AWriteToAFullFileSystemLeavesWhatStoodThereAndNoTemporaryFile)
{
    SKIP_WHERE_NO_SMALL_TMPFS_CAN_BE_KEPT_PRIVATE();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(judgeInChild([] {
                    TempTree tree;
                    const fs::path folder = tree.folder("shots");
                    const SmallTmpfs fullDisk(folder);
                    ASSERT_TRUE(fullDisk.mounted()) << fullDisk.problem();
                    expectTheWriteToFailLeavingWhatStoodThere(
                        {"full file system", placeEarlierFile, writeAMebibyte, "No space left on device"}, folder);
                }),
                ::testing::ExitedWithCode(0), "");
}

// Waits for the first file created in the watched folder; false after a minute without one.
bool waitForCreation(int watch)
{
    pollfd ready{watch, POLLIN, 0};
    if (poll(&ready, 1, 60'000) != 1)
        return false;
    alignas(inotify_event) char events[4096];
    return read(watch, events, sizeof events) > 0;
}

// The signal lands while the file is written (the kill follows the temporary file's creation at once);
// should the write win the race, the new file is whole. Either way no temporary file stays.
TEST(WholeFileReplace, AnEndingSignalDuringTheWriteLeavesAWholeFileAndNoTemporaryFile)
{
    const std::string big(16 << 20, 'y');
    for (int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        TempTree tree;
        const fs::path folder = tree.folder("shots");
        const fs::path path = folder / "shot.ppm";
        placeEarlierFile(path);
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            replaceFileWhole(path.string(), big);
            for (;;)
                pause(); // the signal ends the writer here when the write won the race
        }
        const bool created = waitForCreation(watch);
        kill(writer, created ? signalNumber : SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        close(watch);
        ASSERT_TRUE(created) << "no temporary file was created";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << strsignal(signalNumber);
        const std::string content = readFile(path);
        EXPECT_TRUE(content == earlierContent || content == big)
            << strsignal(signalNumber) << ": a file of " << content.size() << " bytes";
        EXPECT_EQ(namesBesides(folder, {"shot.ppm"}), std::vector<std::string>{}) << strsignal(signalNumber);
    }
}

} // namespace
