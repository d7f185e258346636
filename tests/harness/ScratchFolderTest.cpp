// The tests' scratch: folders of the test's own, and the one a death test's child shares with its parent.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "JudgedInChild.h"
#include "ScratchSharedWithChild.h"
#include "TempTree.h"

namespace {

namespace fs = std::filesystem;

bool isInside(const fs::path& path, const fs::path& folder)
{
    const std::string inner = fs::weakly_canonical(path).string();
    const std::string outer = fs::weakly_canonical(folder).string() + "/";
    return inner.compare(0, outer.size(), outer) == 0;
}

TEST(TempTree, IsANewEmptyFolderOfTheUsersAloneInTheTemporaryFolder)
{
    const TempTree first;
    const TempTree second;
    EXPECT_NE(first.root(), second.root());
    for (const TempTree* tree : {&first, &second}) {
        struct stat status {};
        ASSERT_EQ(lstat(tree->root().c_str(), &status), 0) << tree->root();
        EXPECT_TRUE(S_ISDIR(status.st_mode)) << tree->root();
        EXPECT_EQ(status.st_mode & 07777, 0700u) << tree->root();
        EXPECT_EQ(status.st_uid, geteuid()) << tree->root();
        EXPECT_TRUE(fs::is_empty(tree->root())) << tree->root();
        EXPECT_TRUE(isInside(tree->root(), fs::temp_directory_path())) << tree->root();
    }
}

TEST(TempTree, RemovesItsFolderWithWhatIsInIt)
{
    fs::path root;
    {
        const TempTree tree;
        root = tree.root();
        tree.write("a/b/c.txt", "text");
    }
    EXPECT_FALSE(fs::exists(root));
}

// The test program runs with a temporary folder of its own, and a threadsafe child, which starts the program
// afresh, makes its own inside it, so that the parent's removal takes the child's scratch as well.
TEST(ScratchSharedWithChild, TheChildFindsItsParentsFolderAndItsOwnTemporaryFolderLiesInTheParents)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScratchSharedWithChild shared;
    // The child runs this body again; the note stays as the parent, first here, wrote it.
    const fs::path note = shared.root() / "the parent's temporary folder";
    if (!fs::exists(note))
        std::ofstream(note) << fs::temp_directory_path().string();
    EXPECT_EXIT(judgeInChild([&] {
                    std::string parents;
                    std::getline(std::ifstream(note), parents);
                    EXPECT_TRUE(isInside(fs::temp_directory_path(), parents))
                        << fs::temp_directory_path() << " is not inside " << parents;
                    std::ofstream(shared.root() / "written by the child") << getpid();
                }),
                ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(shared.root() / "written by the child"));
    EXPECT_TRUE(isInside(shared.root(), fs::temp_directory_path()));
}

TEST(ScratchSharedWithChild, IsRemovedByTheParentAndNoLongerHandedDown)
{
    fs::path root;
    {
        const ScratchSharedWithChild shared;
        root = shared.root();
        ASSERT_TRUE(fs::is_directory(root));
    }
    EXPECT_FALSE(fs::exists(root));
    const ScratchSharedWithChild next;
    EXPECT_NE(next.root(), root);
}

} // namespace
