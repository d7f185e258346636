// A mesh or image that does not load ends the construction with its error; a robot's parts load first, and a
// screen object releases the images it had loaded.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayObjectFixture.h"
#include "WorkingDirectory.h"

namespace {

std::vector<std::string> meshFiles(const std::vector<std::string>& meshes)
{
    std::vector<std::string> files;
    for (const std::string& mesh : meshes)
        for (const char* extension : {".obj", ".mtl"})
            files.push_back("assets/meshes/" + mesh + extension);
    return files;
}

class LoadErrors : public PlayObjectTest {};

// Whatever was made before the failure is released: the validation gate would report anything left at the
// device's end.
TEST_F(LoadErrors, NameWhatDidNotLoadAndLeaveNothingBehind)
{
    struct Case {
        std::vector<std::string> filesPresent;
        std::function<void()> construct;
        std::string error;
    };
    const glm::vec3 spawn(-15.0f, 3.5f, 20.0f);
    const Case cases[] = {
        {{}, [&] { makeRobot(spawn); }, "Failed to load cube_triangl_mod.obj"},
        {meshFiles({"head"}), [&] { makeRobot(spawn); }, "Failed to load ronbotARM.obj"},
        {meshFiles({"head", "arm"}), [&] { makeRobot(spawn); }, "Failed to load robot body.obj"},
        {meshFiles({"body", "head", "arm"}), [&] { makeGun(); }, "Failed to load gun.obj"},
        {meshFiles({"waterGun"}), [&] { makePizzaInHand(); }, "Failed to load pizza.obj"},
        {{"assets/textures/1pizza.jpg", "assets/textures/2pizza.jpg", "assets/textures/3pizza.jpg",
          "assets/textures/5pizza.jpg"},
         [&] { makeHud(); },
         "failed to load texture image!"},
        {{"assets/textures/screen0.png"}, [&] { makeStartScreen(); }, "failed to load texture image!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        WorkingDirectoryWith workingDirectory(c.filesPresent);
        try {
            c.construct();
            ADD_FAILURE() << "constructed without all its files";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

} // namespace
