// A small scene for people to look at: a rock with a body dropped onto a static box, two trees beside it,
// stepped until the rock rests, then drawn through the shadow pass and the main pass with the camera and the
// flashlight looking at it. The frame is saved as a PNG picture (SCENE_PICTURE_PATH).
#include <filesystem>
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"
#include "SceneFrame.h"
#include "SceneTestFixture.h"
#include "TempTree.h"

namespace {

using ObjectWithBody = DrawnByMaterials<SceneObjectWithPhysics>;
using Object = DrawnByMaterials<SceneObject>;

// A cube from -1 to 1 with one normal and the whole texture per face, using the material "ground" of box.mtl.
std::string cubeObj()
{
    const int axes[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}}; // normal axis, then the face's u and v axes
    std::string obj = "mtllib box.mtl\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
    std::string faces = "usemtl ground\n";
    int face = 0;
    for (const auto& axis : axes) {
        for (const float side : {1.0f, -1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis[0]] = side;
            obj += "vn " + std::to_string(normal.x) + " " + std::to_string(normal.y) + " " + std::to_string(normal.z) +
                   "\n";
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int c = 0; c < 4; ++c) {
                glm::vec3 corner(0.0f);
                corner[axis[0]] = side;
                corner[axis[1]] = corners[c][0];
                corner[axis[2]] = corners[c][1];
                obj += "v " + std::to_string(corner.x) + " " + std::to_string(corner.y) + " " +
                       std::to_string(corner.z) + "\n";
            }
            faces += "f";
            for (int c = 0; c < 4; ++c)
                faces += " " + std::to_string(4 * face + c + 1) + "/" + std::to_string(c + 1) + "/" +
                         std::to_string(face + 1);
            faces += "\n";
            ++face;
        }
    }
    return obj + faces;
}

class ScenePicture : public SceneTest {
protected:
    TempTree scratch;
    PhysicsWorld world{glm::vec3(0.0f, -10.0f, 0.0f)};
};

} // namespace

TEST_F(ScenePicture, ARockRestingOnABoxBesideTwoTrees)
{
    // The box: 6 x 1 x 4, its top at y = 0.
    scratch.write("meshes/box.mtl", "newmtl ground\nKa 0.2 0.2 0.2\nKd 0.8 0.8 0.8\nKs 0.1 0.1 0.1\nNs 8\n"
                                    "map_Kd GrassGravel01_1K_BaseColor.dds\n");
    TexturedObjectRecipe boxRecipe =
        recipeFor(scratch.write("meshes/box.obj", cubeObj()).string(), "assets/textures/GrassGravel01_1K_Normal.dds");
    const glm::vec3 boxHalfExtents(3.0f, 0.5f, 2.0f);
    boxRecipe.placement = glm::scale(glm::mat4(1.0f), boxHalfExtents);
    const glm::vec3 boxAt(0.0f, -0.5f, 0.0f);
    const float still = 0.0f;
    const auto box = buildObject<ObjectWithBody>(boxRecipe, world, &boxAt, &boxHalfExtents, &still);

    // The rock, a third of its mesh's size and centred on its body, dropped from 3 units up.
    TexturedObjectRecipe rockRecipe = recipeFor("assets/meshes/rocks.obj", "assets/textures/rocks_Normal.dds");
    const float rockScale = 1.0f / 3.0f;
    rockRecipe.placement = glm::scale(glm::mat4(1.0f), glm::vec3(rockScale)) *
                           glm::translate(glm::mat4(1.0f), glm::vec3(-0.03f, -0.46f, 0.28f));
    const glm::vec3 rockHalfExtents = glm::vec3(3.4f, 1.18f, 2.43f) * rockScale;
    const glm::vec3 rockAt(0.3f, 3.0f, 0.4f);
    const float rockMass = 1.0f;
    const auto rock = buildObject<ObjectWithBody>(rockRecipe, world, &rockAt, &rockHalfExtents, &rockMass);

    const auto tree = [&](const std::string& kind, glm::vec3 at) {
        TexturedObjectRecipe recipe = recipeFor("assets/meshes/tree" + kind + ".obj",
                                                "assets/textures/" + kind + "_tree.dds");
        recipe.placement = glm::translate(glm::mat4(1.0f), at);
        return buildObject<Object>(recipe);
    };

    const auto root = std::make_shared<SceneNode>();
    for (const auto& object : {box, rock}) {
        object->setState(NodeState::Physical);
        root->addChild(object);
    }
    root->addChild(tree("4", {-2.0f, 0.0f, -1.0f}));
    root->addChild(tree("5", {2.2f, 0.0f, -1.2f}));

    for (int step = 0; step < 240; ++step)
        world.dynamicsWorld->stepSimulation(1.0 / 60.0, 1);
    const FrameTime time{};
    root->update(&time);
    const glm::vec3 rested = rock->physicsObject->getPosition();
    EXPECT_NEAR(rested.y, rockHalfExtents.y, 0.05f) << "resting on the box's top";
    EXPECT_NEAR(rested.x, rockAt.x, 0.05f);
    EXPECT_LT(rock->physicsObject->body->getLinearVelocity().length(), 0.05);
    EXPECT_EQ(glm::vec3(rock->getWorldMatrix()[3]), rested);

    SceneView view = viewOf(vulkan(), {0.0f, 3.0f, 7.5f}, {0.0f, 0.6f, 0.0f}, {-4.5f, 5.0f, 3.0f});
    const RgbPicture frame = drawOneFrame(window(), vulkan(), sceneFrameSteps(*root, view, shadowMap(), pipelines()),
                                          scratch.root().string());
    EXPECT_FALSE(looksFlat(frame));
    const std::filesystem::path picture = SCENE_PICTURE_PATH;
    std::filesystem::create_directories(picture.parent_path());
    ASSERT_TRUE(writePng(picture.string(), frame)) << picture;
    std::cout << "Wrote " << picture.string() << std::endl;
}
