// Which paths count as files, and what reading one whole gives: only a regular file (or a link to one) is opened,
// so a FIFO never blocks the run and a folder never reads as an empty file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempTree.h"
#include "files/RegularFile.h"

namespace fs = std::filesystem;

namespace {

const std::string content("v 0 0 0\n\0\xff binary too", 21); // a NUL byte does not end it
constexpr const char* fileName = "file";

struct StandingThere {
    const char* name;
    std::function<void(const TempTree& tree, const fs::path& path)> place;
    std::optional<std::string> read; // what reading it whole gives; nothing for anything but a regular file
};

TEST(RegularFile, OnlyARegularFileOrALinkToOneIsOneAndReadsWhole)
{
    const StandingThere cases[] = {
        {"a regular file", [](const TempTree& tree, const fs::path&) { tree.write(fileName, content); }, content},
        {"an empty file", [](const TempTree& tree, const fs::path&) { tree.write(fileName); }, ""},
        {"a link to a regular file",
         [](const TempTree& tree, const fs::path& path) { fs::create_symlink(tree.write("real", content), path); },
         content},
        {"a folder", [](const TempTree&, const fs::path& path) { fs::create_directory(path); }, std::nullopt},
        {"a FIFO", [](const TempTree&, const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         std::nullopt},
        {"a missing path", [](const TempTree&, const fs::path&) {}, std::nullopt},
        {"a dangling link", [](const TempTree&, const fs::path& path) { fs::create_symlink("gone", path); },
         std::nullopt},
        {"a link loop", [](const TempTree&, const fs::path& path) { fs::create_symlink(path, path); }, std::nullopt},
    };
    for (const StandingThere& c : cases) {
        TempTree tree;
        const fs::path path = tree.root() / fileName;
        c.place(tree, path);
        EXPECT_EQ(kst::files::isRegularFile(path.string()), c.read.has_value()) << c.name;
        const std::optional<std::vector<uint8_t>> bytes = kst::files::readRegularFile(path.string());
        ASSERT_EQ(bytes.has_value(), c.read.has_value()) << c.name;
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.read) << c.name;
        }
    }
}

} // namespace
