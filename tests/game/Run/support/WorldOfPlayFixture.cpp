#include "WorldOfPlayFixture.h"

#include <cmath>
#include <limits>

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>

#include "FakeKeyboard.h"
#include "GameLogic/Player/Player.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "GameLogic/SceneGraph/StartScreen.h"
#include "GameLogic/Run/PlayLoop.h"
#include "GameLogic/Run/RandomScenery.h"
#include "Utils/CommandLineArgs.h"
#include "GameLogic/Run/WorldSetUp.h"

namespace {

const glm::vec2 pilePoint(3.0f, 4.5f);
constexpr double spawnHeight = 2.0;

// No random tree or rock body comes within half a unit of the player's body (half width 0.2) at any spot.
bool spotsClearOf(const RandomScenery& scenery)
{
    std::vector<glm::vec2> spots(std::begin(standingSpot::unservedDoors), std::end(standingSpot::unservedDoors));
    spots.push_back(standingSpot::pile);
    for (const std::vector<SceneryPlacement>* placements : {&scenery.trees, &scenery.rocks})
        for (const SceneryPlacement& p : *placements)
            for (const glm::vec2& spot : spots)
                if (std::fabs(spot.x - p.position.x) < p.size.x + 0.7f &&
                    std::fabs(spot.y - p.position.z) < p.size.z + 0.7f)
                    return false;
    return true;
}

} // namespace

void WorldOfPlayTest::SetUp()
{
    ASSERT_TRUE(spotsClearOf(drawRandomScenery(clearScenerySeed)));
    VulkanTestFixture::SetUp();
    pipelines = createGamePipelines();
    shared = createSharedRenderObjects(vulkan());
    world = std::make_unique<GameWorld>(vulkan().device);
    createPhysicsAndPlayer(*world, window(), width, height);
    support = std::make_unique<ShadowLightAndUploads>(vulkan(), shared);
    buildScene(*world, WorldSetUpContext{window(), &vulkan(), &shared, support.get(), &pipelines, width, height},
               scenerySeed());
    frame = std::make_unique<FrameOfPlay>(*world, window(), pipelines, *support, width, height);
    world->frameTime = FrameTime{};
    glfwSetTime(0.0);
    recorded::clear();
}

// Only what the set-up made, in the game's shut-down order: a set-up that failed on its way leaves the members after
// the failure empty. The pipelines and the shared objects are made whole or not at all, and never without Vulkan.
void WorldOfPlayTest::TearDown()
{
    if (world) {
        vkDeviceWaitIdle(vulkan().device);
        frame.reset();
        world->destroyScreenTextures();
        world->releaseGameObjects();
    }
    if (support)
        destroyShadowMap(support->shadowMap);
    support.reset();
    if (shared.descriptorPool != VK_NULL_HANDLE)
        destroyDescriptorPoolAndLayout(vulkan().device, shared);
    if (pipelines.hudPipeline != VK_NULL_HANDLE)
        destroyGamePipelines(pipelines);
    if (shared.commandPool != VK_NULL_HANDLE)
        destroySamplersAndCommandPool(vulkan().device, shared);
    world.reset();
    VulkanTestFixture::TearDown();
}

void WorldOfPlayTest::placePlayer(glm::vec2 groundPoint)
{
    btRigidBody& body = *world->player->body;
    btTransform transform;
    transform.setIdentity();
    transform.setOrigin(btVector3(groundPoint.x, spawnHeight, groundPoint.y));
    body.setWorldTransform(transform);
    body.setInterpolationWorldTransform(transform);
    body.getMotionState()->setWorldTransform(transform);
    const btVector3 still(0.0, 0.0, 0.0);
    body.setLinearVelocity(still);
    body.setInterpolationLinearVelocity(still);
    body.setAngularVelocity(still);
    body.setInterpolationAngularVelocity(still);
    body.clearForces();
    body.activate(true);
}

void WorldOfPlayTest::beginFrame()
{
    frame->checkEndKey();
    // In place of FrameOfPlay::advanceClock: the same record, moved by one tick. The camera measures its own
    // delta from glfwGetTime, which now reads the tick plus the few microseconds until it is read: the physics
    // covers it in three fixed steps of 1/60 s.
    ++framesPlayed;
    const float now = static_cast<float>(framesPlayed) * tick;
    glfwSetTime(now);
    FrameTime& time = world->frameTime;
    time.last = time.current;
    time.current = now;
    time.delta = time.current - time.last;
    time.total = time.current - time.start;
}

bool WorldOfPlayTest::advanceFrame()
{
    beginFrame();
    glfwPollEvents();
    return frame->advance();
}

int WorldOfPlayTest::playFrames(int count)
{
    int drawn = 0;
    PlayFrameSteps steps = frame->steps();
    steps.beforeEvents = [this] { beginFrame(); };
    const std::function<void()> prepareDraws = steps.prepareDraws;
    steps.prepareDraws = [&] {
        prepareDraws();
        // The loop tests the close request before the next frame: this frame is still drawn and presented.
        if (++drawn == count)
            glfwSetWindowShouldClose(window(), GLFW_TRUE);
    };
    runPlayLoop(window(), CommandLineArgs{}, swapchainCaptureOf(vulkan()), steps);
    glfwSetWindowShouldClose(window(), GLFW_FALSE);
    vkDeviceWaitIdle(vulkan().device);
    return drawn;
}

void WorldOfPlayTest::expectEndScreenShows(int image)
{
    FakeKeyboard keyboard(window());
    ASSERT_TRUE(keyboard.press(GLFW_KEY_ESCAPE));
    recorded::clear();
    runGameEndScreen(*world, window(), pipelines);
    vkDeviceWaitIdle(vulkan().device);
    const StartScreen& screen = *world->startScreen;
    EXPECT_EQ(screen.descriptorSet, screen.descriptorSets[image]);
    ASSERT_EQ(recorded::draws().size(), 1u);
    EXPECT_EQ(recorded::draws()[0].set, screen.descriptorSets[image]);
    EXPECT_EQ(recorded::draws()[0].pipeline, pipelines.hudPipeline);
    EXPECT_EQ(recorded::presents(), 1);
}

std::vector<RecordedDraw> WorldOfPlayTest::mainPassDraws() const
{
    std::vector<RecordedDraw> draws;
    for (const RecordedDraw& draw : recorded::draws())
        if (draw.commandBuffer != support->shadowMap.commandBuffer)
            draws.push_back(draw);
    return draws;
}

float WorldOfPlayTest::nearestRobotToPile() const
{
    float nearest = std::numeric_limits<float>::max();
    for (const std::shared_ptr<RobotObject>& robot : world->robots) {
        const glm::vec3 position = robot->physicsObject->getPosition();
        nearest = std::fmin(nearest, glm::distance(glm::vec2(position.x, position.z), pilePoint));
    }
    return nearest;
}
