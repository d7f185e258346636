// A mesh that does not load ends the construction with the class's own text; a robot's parts load first.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameLogic/SceneGraph/GunObject.h"
#include "GameLogic/SceneGraph/PizzaInHandObject.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "PlayObjectFixture.h"
#include "TempTree.h"

namespace {

namespace fs = std::filesystem;

// Runs in a working directory that holds only the given meshes (with their MTL files) of the game's assets.
class WorkingDirectoryWithMeshes {
public:
    // The meshes are copied from the folder current at this moment, so the object must be made
    // while that is still the one holding the assets. A missing .obj or .mtl makes copy_file
    // throw.
    explicit WorkingDirectoryWithMeshes(const std::vector<std::string>& meshes) : previous_(fs::current_path())
    {
        const fs::path folder = tree_.folder("assets/meshes");
        for (const std::string& mesh : meshes)
            for (const char* extension : {".obj", ".mtl"})
                fs::copy_file(previous_ / "assets/meshes" / (mesh + extension), folder / (mesh + extension));
        fs::current_path(tree_.root());
    }
    // This body runs before tree_ is destroyed, so the process has left the scratch folder by the
    // time it is removed.
    ~WorkingDirectoryWithMeshes() { fs::current_path(previous_); }

private:
    TempTree tree_;
    fs::path previous_;
};

class MeshErrors : public PlayObjectTest {};

// The meshes present decide how far a construction gets: with "head" alone the robot passes its
// head and stops at the arm.
TEST_F(MeshErrors, NameTheObjectWhoseMeshDidNotLoad)
{
    struct Case {
        std::vector<std::string> meshesPresent;
        std::function<void()> construct;
        std::string error;
    };
    const glm::vec3 spawn(-15.0f, 3.5f, 20.0f);
    // The texts need not match the file names: without "head" the error names
    // cube_triangl_mod.obj, and without "arm" ronbotARM.obj.
    const Case cases[] = {
        {{}, [&] { makeRobot(spawn); }, "Failed to load cube_triangl_mod.obj"},
        {{"head"}, [&] { makeRobot(spawn); }, "Failed to load ronbotARM.obj"},
        {{"head", "arm"}, [&] { makeRobot(spawn); }, "Failed to load robot body.obj"},
        {{"body", "head", "arm"}, [&] { makeGun(); }, "Failed to load gun.obj"},
        {{"waterGun"}, [&] { makePizzaInHand(); }, "Failed to load pizza.obj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Lives for one round only, so the next case again copies from the real assets.
        WorkingDirectoryWithMeshes workingDirectory(c.meshesPresent);
        try {
            c.construct();
            ADD_FAILURE() << "constructed without its mesh";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

} // namespace
