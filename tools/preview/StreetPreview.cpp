// street_preview <output folder>: run from the repository root. The street as the world set-up builds it (without
// the player's gun, carried pizza, crosshair and HUD), two seconds of physics and scene updates, then one frame
// from the player's eye at the start and one from above, each saved as a PNG picture the way the game's headless
// run saves its frame. Exits with 1 when a picture is missing or shows nothing.
#include <algorithm>

#include <GLFW/glfw3.h>

#include "GameLogic/Run/FrameOfPlay.h"
#include "FrameToPicture.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/Player/Player.h"
#include "GameLogic/SceneGraph/CrossObject.h"
#include "GameLogic/SceneGraph/GunObject.h"
#include "GameLogic/SceneGraph/HudObject.h"
#include "GameLogic/SceneGraph/PizzaInHandObject.h"
#include "GameLogic/Run/GameWorld.h"
#include "PreviewRun.h"
#include "GameLogic/Run/WorldSetUp.h"

namespace {

constexpr int settlingSteps = 120;
constexpr float stepSeconds = 1.0f / 60.0f;

// The scene root keeps the street; what the player holds and sees in front of the street goes.
void detachPlayerView(GameWorld& world)
{
    std::vector<std::shared_ptr<SceneNode>>& children = world.root->children;
    const std::shared_ptr<SceneNode> playerView[] = {world.gun, world.pizzaInHand, world.crosshair, world.hud};
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&](const std::shared_ptr<SceneNode>& child) {
                                      return std::find(std::begin(playerView), std::end(playerView), child) !=
                                             std::end(playerView);
                                  }),
                   children.end());
}

void settle(GameWorld& world)
{
    for (int step = 0; step < settlingSteps; ++step) {
        world.physicsWorld->dynamicsWorld->stepSimulation(stepSeconds, 1, stepSeconds);
        world.frameTime.delta = stepSeconds;
        world.frameTime.total += stepSeconds;
        world.root->update(&world.frameTime);
    }
}

// The camera at `eye` looking along `front`; the gun, which carries the flashlight, follows it.
void lookFrom(GameWorld& world, glm::vec3 eye, glm::vec3 front, float farPlane)
{
    Student::CameraForGLFW& camera = world.player->camera;
    camera.position = eye;
    camera.front = glm::normalize(front);
    camera.right = glm::normalize(glm::cross(camera.front, camera.worldUp));
    camera.up = glm::normalize(glm::cross(camera.right, camera.front));
    camera.farPlane = farPlane;
    world.gun->update(&world.frameTime);
}

bool takeStreetPicture(PreviewSession& session, FrameOfPlay& frame, const std::string& path)
{
    PlayFrameSteps steps;
    steps.prepareDraws = [&] { frame.prepareDraws(); };
    steps.recordDraws = [&](VkCommandBuffer commandBuffer) { frame.recordDraws(commandBuffer); };
    return takePicture(session, path, steps);
}

bool previewStreet(PreviewSession& session, const std::string& outputDir)
{
    int width = 0;
    int height = 0;
    glfwGetWindowSize(session.window(), &width, &height);
    GameWorld world(session.vulkan().device);
    createPhysicsAndPlayer(world, session.window(), width, height);
    buildScene(world, WorldSetUpContext{session.window(), &session.vulkan(), &session.shared(), &session.support(),
                                        &session.pipelines(), width, height});
    detachPlayerView(world);
    settle(world);

    FrameOfPlay frame(world, session.window(), session.pipelines(), session.support(), width, height);
    const Student::CameraForGLFW start = world.player->camera;
    lookFrom(world, start.position, start.front, start.farPlane);
    bool pictures = takeStreetPicture(session, frame, outputDir + "/street-from-start");
    lookFrom(world, glm::vec3(0.0f, 60.0f, 75.0f), glm::vec3(0.0f, -1.0f, -1.1f), 200.0f);
    pictures = takeStreetPicture(session, frame, outputDir + "/street-from-above") && pictures;

    vkDeviceWaitIdle(session.vulkan().device);
    world.destroyScreenTextures();
    world.releaseGameObjects();
    return pictures;
}

} // namespace

int main(int argc, char** argv)
{
    return runPreviewTool(argc, argv, "street_preview", previewStreet);
}
