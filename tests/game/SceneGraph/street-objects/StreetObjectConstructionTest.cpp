// What each class loads while it is built (its mesh, then its DDS textures in order, each as often as it is read)
// and the values it leaves: material factors, colour, node state.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "CapturedStdout.h"
#include "GameLogic/SceneGraph/HouseObject.h"
#include "GameLogic/SceneGraph/PizzaObject.h"
#include "GameLogic/SceneGraph/RockObject.h"
#include "GameLogic/SceneGraph/ScooterObject.h"
#include "GameLogic/SceneGraph/SpaceshipObject.h"
#include "GameLogic/SceneGraph/StreetNode.h"
#include "GameLogic/SceneGraph/TreeObject.h"
#include "GameLogic/SceneGraph/WallObject.h"
#include "KstMemoryRules.h"
#include "PathUtils/PathUtils.h"
#include "StreetObjectFixture.h"
#include "WorkingDirectory.h"

namespace {

// A DDS file and how many times it was read in a row.
using TextureReads = std::vector<std::pair<std::string, int>>;

// One row of the table: build makes the object from the fixture, and the other fields are what its
// log output and its members must show afterwards.
struct ConstructionCase {
    std::string name;
    std::function<std::shared_ptr<SceneObject>(StreetObjectTest&)> build;
    std::string mesh; // "" for geometry built in code
    // In order of reading. Repeats in a row are one entry with a count, while a file read again
    // after another one needs an entry of its own.
    TextureReads textures;
    glm::vec4 factors; // ambient, diffuse, specular, shininess
    glm::vec4 color;
    int state;
};

// gtest finds this through the argument's namespace and prints the case's name in its reports,
// instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ConstructionCase& constructionCase)
{
    return out << constructionCase.name;
}

// The expected objectColor of the classes that leave it at zero. These constants have to stand
// above the table, which copies their values while it is initialised.
const glm::vec4 unset(0.0f);
const glm::vec4 sceneryBrown(0.4f, 0.26f, 0.13f, 1.0f);
const glm::vec4 treeFactors(0.2f, 0.8f, 0.05f, 4.0f);

// Holds the placement, size and mass 0 fixed, so that the rows for trees differ in nothing but the
// kind.
std::shared_ptr<SceneObject> treeOfKind(StreetObjectTest& t, int kind)
{
    return t.makeTree(kind, {0.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 0.5f}, glm::mat4(1.0f), 0.0f);
}

// The number in a tree file's name does not follow from the kind: kinds 0 to 3 take tree10, tree4,
// tree6 and tree5. Kind 5 shares the mesh of kind 0 and differs in its texture alone, so only the
// texture list tells these two apart.
const ConstructionCase constructionCases[] = {
    {"Street",
     [](StreetObjectTest& t) { return t.makeStreet(); },
     "",
     {{"GrassGravel01_1K_BaseColor.dds", 1}, {"GrassGravel01_1K_Normal.dds", 1}, {"GrassGravel01_1K_Height.dds", 1}},
     {0.2f, 0.8f, 0.3f, 32.0f},
     unset,
     0},
    {"Wall",
     [](StreetObjectTest& t) {
         // The wall reads its pictures from JPG files, which log no DDS line; its empty texture
         // list therefore says only that no DDS file is read.
         return t.makeWall(0, {0.0f, 10.0f, -65.0f}, {60.0f, 10.0f, 1.0f});
     },
     "",
     {},
     {0.2f, 0.8f, 0.3f, 32.0f},
     unset,
     0},
    {"House",
     [](StreetObjectTest& t) {
         return t.makeHouse({-30.0f, 1.0f, -20.0f}, glm::mat4(1.0f));
     },
     "Cottage_FREE.obj",
     {{"Cottage_Clean_Normal.dds", 2}},
     {0.2f, 0.8f, 0.1f, 8.0f},
     sceneryBrown,
     3},
    {"Rock",
     [](StreetObjectTest& t) {
         return t.makeRock({0.0f, 1.0f, 0.0f}, {1.0f, 0.25f, 1.0f}, glm::mat4(1.0f));
     },
     "rocks.obj",
     {{"rocks_Normal.dds", 2}},
     {0.2f, 0.8f, 0.2f, 16.0f},
     sceneryBrown,
     3},
    {"TreeOfKind0",
     [](StreetObjectTest& t) { return treeOfKind(t, 0); },
     "tree10.obj",
     {{"10_tree.dds", 2}},
     treeFactors,
     sceneryBrown,
     3},
    {"TreeOfKind1",
     [](StreetObjectTest& t) { return treeOfKind(t, 1); },
     "tree4.obj",
     {{"4_tree.dds", 2}},
     treeFactors,
     sceneryBrown,
     3},
    {"TreeOfKind2",
     [](StreetObjectTest& t) { return treeOfKind(t, 2); },
     "tree6.obj",
     {{"6_tree.dds", 2}},
     treeFactors,
     sceneryBrown,
     3},
    {"TreeOfKind3",
     [](StreetObjectTest& t) { return treeOfKind(t, 3); },
     "tree5.obj",
     {{"5_tree.dds", 2}},
     treeFactors,
     sceneryBrown,
     3},
    {"TreeOfKind5",
     [](StreetObjectTest& t) { return treeOfKind(t, 5); },
     "tree10.obj",
     {{"tree10_diffuse.dds", 2}},
     treeFactors,
     sceneryBrown,
     3},
    {"Scooter",
     [](StreetObjectTest& t) {
         return t.makeScooter({3.0f, 1.0f, 5.0f});
     },
     "Scooter.obj",
     {{"KR51BaseColor.dds", 1}, {"KR51Metallic.dds", 1}, {"KR51Normal.dds", 1}},
     {0.1f, 0.2f, 1.0f, 32.0f},
     unset,
     3},
    {"Pizza",
     [](StreetObjectTest& t) { return t.makePizza(); },
     "pizza.obj",
     {{"paper_0025_normal_opengl_4k.dds", 2}},
     {0.2f, 0.8f, 0.1f, 2.0f},
     unset,
     0},
    {"Spaceship",
     [](StreetObjectTest& t) { return t.makeSpaceship(); },
     "UFO.obj",
     {{"UFO_Metal_Metallic.dds", 2}, {"UFO_Metal_Normal.dds", 1}},
     {0.2f, 0.7f, 0.9f, 64.0f},
     unset,
     0},
};

// The number of log lines one full read of the file gives, worked out from the width and height in
// the DDS file itself, so the table needs no level counts.
uint32_t mipLevelsOf(const std::string& textureName)
{
    const KstDdsImageInfo info = kstGetDdsImageInfo(getAssetPath("assets/textures/" + textureName).c_str());
    return kst::fullMipChainLength(info.imageWidth, info.imageHeight);
}

// Each DDS file is read level by level, one log line per level.
TextureReads textureReadsIn(const std::string& output)
{
    const std::string marker = "Loading DDS image file from path[";
    const std::string folder = "assets/textures/";
    // Lines counted per run of the same file, in the order the runs begin; they become read counts
    // once all lines are in.
    std::vector<std::pair<std::string, int>> levelLines;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find(marker);
        if (start == std::string::npos)
            continue;
        // Takes the part between the folder and the closing bracket:
        // path[/x/assets/textures/10_tree.dds] gives 10_tree.dds. A marked line must hold both.
        // The search starts at the marker, so text before it cannot match.
        const std::size_t name = line.find(folder, start) + folder.size();
        const std::string file = line.substr(name, line.find(']', name) - name);
        // Only the last entry is compared, which keeps the order of reading: the files a, a, b, a
        // end as three entries, not two.
        if (levelLines.empty() || levelLines.back().first != file)
            levelLines.push_back({file, 0});
        ++levelLines.back().second;
    }
    TextureReads reads;
    // A file of 13 levels with 26 lines was read twice. The division is whole, so the lines of an
    // incomplete read add nothing: 25 lines would give 1.
    for (const auto& [file, lineCount] : levelLines)
        reads.push_back({file, lineCount / static_cast<int>(mipLevelsOf(file))});
    return reads;
}

// StreetObjectTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class StreetObjectConstruction : public StreetObjectTest, public ::testing::WithParamInterface<ConstructionCase> {};

TEST_P(StreetObjectConstruction, LoadsItsFilesInOrderAndLeavesItsValues)
{
    const ConstructionCase& constructionCase = GetParam();
    std::shared_ptr<SceneObject> object;
    std::string output;
    {
        // Only the construction runs while the capture lives. The text is copied out before the
        // block ends, and the checks, whose reports gtest prints to stdout, come after it.
        CapturedStdout captured;
        object = constructionCase.build(*this);
        output = captured.text();
    }
    const std::string meshLine = "Trying to load file: ";
    const std::size_t meshAt = output.find(meshLine);
    // For geometry built in code, the absence of the mesh loader's line is itself the check.
    if (constructionCase.mesh.empty()) {
        EXPECT_EQ(std::string::npos, meshAt) << output;
    } else {
        // Has to stop the test here: substr below throws when it is given npos as its start.
        ASSERT_NE(std::string::npos, meshAt) << output;
        // Cuts out the one log line, so that a path printed elsewhere in the output cannot satisfy
        // the check.
        const std::string meshPath = output.substr(meshAt, output.find('\n', meshAt) - meshAt);
        EXPECT_NE(std::string::npos, meshPath.find("/assets/meshes/" + constructionCase.mesh)) << meshPath;
        // Searching from one character further on skips the line already found and meets only a
        // later one.
        EXPECT_EQ(std::string::npos, output.find(meshLine, meshAt + 1)) << "a second mesh was loaded";
    }
    // Compares names, order and counts at once; a texture too many fails as well as one missing.
    EXPECT_EQ(constructionCase.textures, textureReadsIn(output));

    const UniformBlock& block = object->uniforms;
    // Compared exactly, without a tolerance, so the table must hold the same float values as the
    // class sets.
    EXPECT_EQ(constructionCase.factors,
              glm::vec4(block.ambientFactor, block.diffuseFactor, block.specularFactor, block.shininess));
    EXPECT_EQ(constructionCase.color, block.objectColor);
    EXPECT_EQ(constructionCase.state, object->state);
    EXPECT_NE(VK_NULL_HANDLE, object->uniformBuffer);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Each, StreetObjectConstruction, ::testing::ValuesIn(constructionCases),
                         [](const ::testing::TestParamInfo<ConstructionCase>& info) { return info.param.name; });

} // namespace

namespace {

class WallTextures : public StreetObjectTest {};

// The validation gate reports anything left at the device's end: the bricks loaded before the specular map are
// released by the failing construction.
TEST_F(WallTextures, ThatDoNotLoadEndTheConstructionAndLeaveNothingBehind)
{
    // Needs a name: a temporary would be destroyed at the end of this statement, before the wall
    // is built.
    const WorkingDirectoryWith onlyTheBricks({"assets/textures/brickwall.jpg", "assets/shaders_vk/vertShadow.spv"});
    try {
        // The call must throw for the test to pass. An exception of another type is not caught
        // below, and gtest reports it as a failure.
        makeWall(0, {0.0f, 10.0f, -65.0f}, {60.0f, 10.0f, 1.0f});
        ADD_FAILURE() << "the wall was built without its specular map";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("failed to load texture image!", error.what());
    }
}

} // namespace
