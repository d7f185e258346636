/*
 * Joins camera, physics, robots, rules and renderer into the callbacks that runPlayLoop calls in a
 * fixed order. Within advance() the body moves first and the camera follows it, then the scene,
 * the gun and the rules take their turn. FrameOfPlay keeps references to the world, the pipelines
 * and the support objects, so all of them must outlive it.
 */
#include "GameLogic/Run/FrameOfPlay.h"

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>

#include "GameLogic/MovingLogic/MovementManager.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/Player/Player.h"
#include "GameLogic/Rules/GameProgress.h"
#include "GameLogic/SceneGraph/GunObject.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "GameLogic/SceneGraph/SceneShadowDraws.h"
#include "GameLogic/SceneGraph/StartScreen.h"
#include "GameLogic/Player/JumpStateMachine.h"

namespace {

constexpr int wonImage = 2;
constexpr int lostImage = 3;

} // namespace

void movePlayerAndStepWorld(Student::CameraForGLFW& camera, btRigidBody& playerBody, PhysicsWorld& world)
{
    // Only x and z are replaced, so gravity and the jump keep their effect: walking at (5, 0, 0)
    // while falling at 3 gives (5, -3, 0).
    playerBody.setLinearVelocity(
        btVector3(camera.velocity.x, playerBody.getLinearVelocity().y(), camera.velocity.z));
    // Creating this already takes one step of the jump; it must stay alive through stepFrame,
    // whose callback refers to it.
    JumpOverPhysicsSteps jump(camera, playerBody);
    world.stepFrame(static_cast<double>(camera.deltaTime), [&jump] { jump.beforePhysicsStep(); });
}

FrameOfPlay::FrameOfPlay(GameWorld& world, GLFWwindow* window, const GamePipelines& pipelines,
                         ShadowLightAndUploads& support, int width, int height)
    : world_(world), window_(window), pipelines_(pipelines), support_(support),
      screenSize_(static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f)
{
    robotPositions_.reserve(world.robots.size());
}

void FrameOfPlay::checkEndKey()
{
    if (glfwGetKey(window_, GLFW_KEY_L) == GLFW_PRESS)
        gameEndEnabled = false;
}

void FrameOfPlay::advanceClock()
{
    FrameTime& time = world_.frameTime;
    time.last = time.current;
    time.current = static_cast<float>(glfwGetTime());
    time.delta = time.current - time.last;
    time.total = time.current - time.start;
}

bool FrameOfPlay::advance()
{
    Student::CameraForGLFW& camera = world_.player->camera;
    btRigidBody& body = *world_.player->body;
    camera.update();
    movePlayerAndStepWorld(camera, body, *world_.physicsWorld);
    // Done after the physics step, so the view shows where the body is now and not where it was a
    // frame ago.
    camera.position = world_.player->getPosition() + camera.eyeOffset;

    moveRobotsOutOfStun();
    world_.root->update(&world_.frameTime);
    world_.gun->shoot(window_, world_.robots);
    const glm::vec3 playerPosition = world_.player->getPosition();
    // The rules run even with the end checks off, so won and lost are still recorded for the end
    // screen.
    const bool decided = world_.gameProgress->update(playerPosition, robotPositions_);
    return !(decided && gameEndEnabled);
}

void FrameOfPlay::moveRobotsOutOfStun()
{
    robotPositions_.clear();
    for (const std::shared_ptr<RobotObject>& robot : world_.robots) {
        // The path is requested from where the robot stands now, before it is set moving again.
        if (robot->getState() == NodeState::AwaitingPath) {
            const glm::vec3 origin = robot->physicsObject->getPosition();
            world_.movementManager->onObjectMoved(robot, origin.x, origin.z);
            robot->startMoving();
        }
        robotPositions_.push_back(robot->physicsObject->getPosition());
    }
}

void FrameOfPlay::prepareDraws()
{
    ShadowMap& shadowMap = support_.shadowMap;
    SpotLight& light = support_.spotLight;
    const Student::CameraForGLFW& camera = world_.player->camera;
    // The previous shadow pass reads the uniform buffers that are rewritten now.
    waitForShadowPass(shadowMap);
    // The light sits at a point on the gun's local z axis; w = 1 makes the matrix's translation
    // apply to it.
    light.position = world_.gun->getWorldMatrix() * glm::vec4(0.0f, 0.0f, -0.251f, 1.0f);
    light.position.w = 1.0f;
    light.direction = glm::vec4(world_.gun->aim, 1.0f);
    light.up = glm::vec4(camera.up, 1.0f);
    world_.root->updateLightUniforms(shadowMap, light);
    world_.root->updateCameraUniforms(&world_.player->camera, &screenSize_, &world_.frameTime);
    SceneShadowDraws draws(*world_.root, light);
    runShadowPass(shadowMap, draws);
}

void FrameOfPlay::recordDraws(VkCommandBuffer commandBuffer)
{
    world_.root->render(commandBuffer, pipelines_.hudPipeline, pipelines_.specularPipeline, pipelines_.normalPipeline,
                        pipelines_.normalHeightPipeline, &world_.frameTime);
}

PlayFrameSteps FrameOfPlay::steps()
{
    // The callbacks capture this, so the FrameOfPlay must stay in place while they are in use.
    PlayFrameSteps steps;
    steps.beforeEvents = [this] {
        checkEndKey();
        advanceClock();
    };
    steps.advance = [this] { return advance(); };
    steps.prepareDraws = [this] { prepareDraws(); };
    steps.recordDraws = [this](VkCommandBuffer commandBuffer) { recordDraws(commandBuffer); };
    return steps;
}

void runGameEndScreen(GameWorld& world, GLFWwindow* window, const GamePipelines& pipelines)
{
    StartScreen& screen = *world.startScreen;
    const GameProgress& rules = *world.gameProgress;
    // Reached undecided when the window was closed or after a headless run: nothing is drawn, but
    // Escape is still awaited.
    if (!rules.won && !rules.lost) {
        runEndScreen(window);
        return;
    }
    // With the end checks off both flags can be set, and then the win is shown. descriptorSets
    // needs at least four entries, since the images are at 2 and 3.
    screen.descriptorSet = screen.descriptorSets[rules.won ? wonImage : lostImage];
    runEndScreen(window, [&](VkCommandBuffer) {
        screen.drawGeometry(pipelines.hudPipeline, screen.geometryBuffers, screen.descriptorSet, 1);
    });
}
