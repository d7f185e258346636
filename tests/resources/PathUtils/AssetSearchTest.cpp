/*
 * Builds small folder trees on disk and checks which file the asset search returns when it climbs
 * from a start folder towards one that holds CMakeLists.txt. The fixture's tests go through
 * search(), which gives back only the path, an empty string meaning not found. The tests outside
 * the fixture use real files instead: one starts in /usr/lib, the others call the project's lookup
 * functions without naming a start folder. Fatal outcomes are checked as std::runtime_error and
 * mostly also through the captured output, so a capture has to begin before the call that fails.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CapturedStdout.h"
#include "PathUtils/PathUtils.h"
#include "TempTree.h"

namespace {

std::string search(const std::filesystem::path& start, const std::string& name)
{
    // A new list for each call, so candidates of one search cannot carry over into the next.
    std::vector<std::string> candidates;
    return searchAssetPath(start, name, candidates);
}

class AssetSearch : public ::testing::Test {
protected:
    // project/CMakeLists.txt marks the top; the climb starts in project/build/bin.
    TempTree tree;
    // Initialised from tree, so it has to stay declared after it.
    std::filesystem::path start = tree.folder("project/build/bin");
    void SetUp() override { tree.write("project/CMakeLists.txt"); }
};

TEST_F(AssetSearch, FindsANameInTheFolderThatHoldsTheMarker)
{
    // The climb tries bin, then build, then project; only the third folder holds the file, and it
    // is also the one with the marker, so the marker's own folder is still searched.
    const auto expected = tree.write("project/assets/a.ini");
    EXPECT_EQ(expected.string(), search(start, "assets/a.ini"));
}

TEST_F(AssetSearch, DoesNotLookAboveTheMarker)
{
    tree.write("assets/above.ini");
    EXPECT_EQ("", search(start, "assets/above.ini"));
}

TEST_F(AssetSearch, AMarkerInTheStartFolderStopsTheClimbThere)
{
    tree.write("project/build/bin/CMakeLists.txt");
    tree.write("project/assets/a.ini");
    // The file lies two levels up, beyond the marker just added to bin, so it no longer counts.
    EXPECT_EQ("", search(start, "assets/a.ini"));
    const auto local = tree.write("project/build/bin/assets/a.ini");
    EXPECT_EQ(local.string(), search(start, "assets/a.ini"));
}

TEST_F(AssetSearch, DuplicatesAreFatalWithTheNearestCandidateFirst)
{
    // One file on each level of the climb, so the order in the report can only come from the order
    // of the search.
    const auto nearest = tree.write("project/build/bin/assets/a.ini");
    const auto middle = tree.write("project/build/assets/a.ini");
    const auto top = tree.write("project/assets/a.ini");
    CapturedStdout out;
    try {
        search(start, "assets/a.ini");
        FAIL() << "duplicates were accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Remove all duplicates to fix this!", error.what());
    }
    const std::string text = out.text();
    // A piece that is absent gives npos, the largest value, so it fails when it stands on the left
    // of EXPECT_LT.
    const auto at = [&](const std::string& piece) { return text.find(piece); };
    ASSERT_NE(std::string::npos, at("WARNING: Ambiguous asset file path: 'assets/a.ini' (in "));
    ASSERT_NE(std::string::npos, at("WARNING: Found this path at multiple locations. Don't know which one shall be "
                                    "used. Candidates are: (in "));
    EXPECT_LT(at("LOG:       - " + nearest.string()), at("LOG:       - " + middle.string()));
    EXPECT_LT(at("LOG:       - " + middle.string()), at("LOG:       - " + top.string()));
    EXPECT_LT(at("LOG:       - " + top.string()), at("ERROR:   Remove all duplicates to fix this! (in "));
}

TEST_F(AssetSearch, AnAbsoluteNameIsUsedAsItStands)
{
    // Outside project, where the climb would not find it.
    const auto elsewhere = tree.write("elsewhere/b.ini");
    EXPECT_EQ(elsewhere.string(), search(start, elsewhere.string()));
    EXPECT_EQ("", search(start, (tree.root() / "elsewhere/missing.ini").string()));
}

TEST_F(AssetSearch, FoldersAndTheEmptyNameAreNotFound)
{
    tree.folder("project/build/assets/a.ini");
    EXPECT_EQ("", search(start, "assets/a.ini"));
    // The folder a.ini in project/build is met first on the way up, yet the file one level higher
    // is returned.
    const auto file = tree.write("project/assets/a.ini");
    EXPECT_EQ(file.string(), search(start, "assets/a.ini")) << "a folder of the same name is no duplicate";
    EXPECT_EQ("", search(start, "")) << "the empty name joins to each searched folder itself";
    EXPECT_EQ("", search(start, "assets"));
    EXPECT_FALSE(fileExists(tree.root().string()));
}

// From a folder of the system, with no project above it (the tests' temporary folder may lie in a build folder).
TEST(AssetSearchClimb, WithoutMarkerTheClimbReachesTheRoot)
{
    const std::filesystem::path start = "/usr/lib";
    // The parent of "/" is "/" again, so the step turns the root into an empty path to end the
    // loop: /usr/lib, /usr, /, empty. A marker in one of these folders would stop the climb early
    // and void the test.
    for (std::filesystem::path folder = start; !folder.empty(); folder = folder == "/" ? "" : folder.parent_path())
        ASSERT_FALSE(fileExists((folder / "CMakeLists.txt").string())) << folder;
    EXPECT_EQ("/etc/hostname", search(start, "etc/hostname"));
}

TEST(AssetPath, FindsTheProjectsSettingsFromTheTestBinary)
{
    const std::string path = getAssetPath("assets/settings/window.ini");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ("", getAssetPath("assets/settings/no-such-file.ini"));
}

TEST(AssetPath, TextureNamesInOrderAndTheFirstMissingOneIsFatal)
{
    EXPECT_TRUE(findTexturePaths({}).empty());
    const auto found = findTexturePaths({"assets/settings/window.ini", "assets/settings/renderer_standard.ini"});
    ASSERT_EQ(2u, found.size());
    EXPECT_NE(std::string::npos, found[1].find("renderer_standard.ini"));

    CapturedStdout out;
    EXPECT_THROW(
        {
            try {
                // The second name is the first one missing; the third must not be looked up or
                // reported.
                findTexturePaths({"assets/settings/window.ini", "missing.dds", "also-missing.dds"});
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ("Could not find texture file: missing.dds", error.what());
                // Raised again because EXPECT_THROW has to see the exception after its text was
                // checked.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(std::string::npos, out.text().find("also-missing"));
}

TEST(AssetPath, MissingShaderIsFatal)
{
    CapturedStdout out;
    try {
        findShaderFilePath("assets/shaders_vk/none.vert");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Could not find shader file: assets/shaders_vk/none.vert", error.what());
    }
    // rfind with position 0 matches only at the start, so nothing may be printed before the error
    // line.
    EXPECT_EQ(0u, out.text().rfind("ERROR:   Could not find shader file: assets/shaders_vk/none.vert (in ", 0));
}

} // namespace
