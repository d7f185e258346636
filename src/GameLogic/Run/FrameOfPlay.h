#pragma once
// One frame of play over the world set-up's objects: the end key and the clock, input and the jump, the
// physics step, robots re-planned after a stun, the scene update, the shot and the rules, then the uniform
// passes, the shadow pass and the main pass's draws. Run by runPlayLoop.
#include <glm/glm.hpp>

#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/Run/GameWorld.h"
#include "GameLogic/Run/PlayLoop.h"
#include "GameLogic/Run/SharedRenderObjects.h"

struct GLFWwindow;
class btRigidBody;
class PhysicsWorld;
namespace Student {
class CameraForGLFW;
}

// The player's part of a frame once the camera has read the keys: the body gets the camera's walking
// velocity (keeping its own vertical one), then the world covers the camera's frame time, with a step of the
// jump before each of its physics steps (and one in a frame that takes none).
void movePlayerAndStepWorld(Student::CameraForGLFW& camera, btRigidBody& playerBody, PhysicsWorld& world);

class FrameOfPlay {
public:
    // Play begins with the end checks on.
    FrameOfPlay(GameWorld& world, GLFWwindow* window, const GamePipelines& pipelines, ShadowLightAndUploads& support,
                int width, int height);

    // L held at a frame's start switches the end checks off for the rest of the run.
    void checkEndKey();
    void advanceClock();
    // Input to rules; false when the game was decided while the end checks are on (nothing is drawn then).
    bool advance();
    // Spot light at the gun, light and camera uniforms, shadow pass.
    void prepareDraws();
    void recordDraws(VkCommandBuffer commandBuffer);

    PlayFrameSteps steps();

    bool gameEndEnabled = true;

private:
    void moveRobotsOutOfStun();

    GameWorld& world_;
    GLFWwindow* window_;
    const GamePipelines& pipelines_;
    ShadowLightAndUploads& support_;
    glm::vec4 screenSize_;
    std::vector<glm::vec3> robotPositions_;
};

// The end screen: the won image, else the lost image, else nothing, until Escape is held.
void runGameEndScreen(GameWorld& world, GLFWwindow* window, const GamePipelines& pipelines);
