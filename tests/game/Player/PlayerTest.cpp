// The player in a real GLFW window (no client API): its body and camera as constructed, the captured cursor,
// and the movement and jump keys as glfwGetKey reads them, pressed on the X server.
#include <cmath>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "ExpectNearVec3.h"
#include "FakeKeyboard.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/Player/MouseLook.h"
#include "GameLogic/Player/Player.h"

namespace {

// The window is made once for the whole suite, while each test gets a new world and player. Keys
// and cursor mode belong to the window and so can outlast a single test.
class PlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(glfwInit(), GLFW_TRUE) << "no display: run under tests/harness/in-xvfb.sh";
        // Without a client API GLFW creates no OpenGL context; the tests need the window for input
        // alone.
        glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        window = glfwCreateWindow(800, 800, "player test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    static void TearDownTestSuite()
    {
        // The window has to go before glfwTerminate, which ends the use of GLFW.
        glfwDestroyWindow(window);
        window = nullptr;
        glfwTerminate();
    }

    // The angles the next update() reads; set after the keys are polled, since cursor events may come with them.
    static void look(float yaw, float pitch)
    {
        cameraYaw = yaw;
        cameraPitch = pitch;
    }

    static GLFWwindow* window;
    // Declared before the player so that it is built first and destroyed last, because the
    // player's body lives in this world.
    PhysicsWorld world{glm::vec3(0.0f, -10.0f, 0.0f)};
    // The game's player.
    Player player{world, glm::vec3(0.0f, 2.0f, 5.0f), glm::vec3(0.2f, 1.0f, 0.2f), 1.0f, glm::vec3(0.0f, 2.0f, 0.0f),
                  5.0f, 50.0f, window, 800.0f / 800.0f, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f)};
};

GLFWwindow* PlayerTest::window = nullptr;

TEST_F(PlayerTest, BodyIsAnAwakeCylinderAtTheStart)
{
    // Asserted first, because the next line reads element 0.
    ASSERT_EQ(world.dynamicsWorld->getNumCollisionObjects(), 1);
    EXPECT_EQ(player.body, world.dynamicsWorld->getCollisionObjectArray()[0]);
    const auto* cylinder = static_cast<const btCylinderShape*>(player.body->getCollisionShape());
    ASSERT_EQ(cylinder->getShapeType(), CYLINDER_SHAPE_PROXYTYPE);
    EXPECT_EQ(cylinder->getUpAxis(), 1);
    // Bullet keeps part of a shape's size as a collision margin; this call includes it, so the
    // values match the size that was asked for.
    const btVector3 halfExtents = cylinder->getHalfExtentsWithMargin();
    EXPECT_NEAR(halfExtents.x(), 0.2, 1e-6);
    EXPECT_NEAR(halfExtents.y(), 1.0, 1e-6);
    EXPECT_EQ(player.body->getInvMass(), 1.0);
    // A body that Bullet had put to sleep would no longer react to a changed velocity, so the
    // player's is kept from sleeping.
    EXPECT_EQ(player.body->getActivationState(), DISABLE_DEACTIVATION);
    EXPECT_EQ(player.getPosition(), glm::vec3(0.0f, 2.0f, 5.0f));
}

TEST_F(PlayerTest, CameraStartsAtTheEyeLookingAlongMinusZ)
{
    const Student::CameraForGLFW& camera = player.camera;
    // The body's position (0, 2, 5) plus the eye offset (0, 2, 0).
    EXPECT_EQ(camera.position, glm::vec3(0.0f, 4.0f, 5.0f));
    expectNearVec3(camera.front, glm::vec3(0.0f, 0.0f, -1.0f));
    expectNearVec3(camera.right, glm::vec3(1.0f, 0.0f, 0.0f));
    expectNearVec3(camera.up, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(camera.worldUp, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(camera.movementSpeed, 5.0f);
    EXPECT_EQ(camera.jumpStrength, 50.0f);
    EXPECT_EQ(camera.aspectRatio, 1.0f);
    EXPECT_EQ(camera.nearPlane, 0.1f);
    EXPECT_EQ(camera.farPlane, 100.0f);
    EXPECT_EQ(camera.deltaTime, 0.0f);
    EXPECT_EQ(camera.velocity, glm::vec3(0.0f));
    EXPECT_EQ(camera.jumpVector, glm::vec3(0.0f));
    EXPECT_EQ(camera.lastFrameTime, 0.0f);
    EXPECT_EQ(camera.currentFrameTime, 0.0f);
    EXPECT_EQ(camera.glfwWindow, window);
    EXPECT_EQ(camera.eyeOffset, glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(camera.jumpState, 0);
}

TEST_F(PlayerTest, CapturesTheCursorAndLooksWithTheMouse)
{
    // Angles other than the defaults, so that the reset made by constructing another player can be
    // seen.
    look(12.0f, 34.0f);
    PhysicsWorld otherWorld(glm::vec3(0.0f, -10.0f, 0.0f));
    Player other(otherWorld, glm::vec3(0.0f), glm::vec3(0.2f, 1.0f, 0.2f), 1.0f, glm::vec3(0.0f, 2.0f, 0.0f), 5.0f,
                 50.0f, window, 1.0f, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(cameraYaw, -90.0f);
    EXPECT_EQ(cameraPitch, 0.0f);
    EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_DISABLED);
    // GLFW returns the callback that was set before, which is the only way to ask for it. Setting
    // the same function again leaves the window as it was.
    EXPECT_EQ(glfwSetCursorPosCallback(window, mouseCallback), &mouseCallback);
}

TEST_F(PlayerTest, UpdateAdvancesTheCameraClockFromTimerZero)
{
    // The clock is set forward to make the first frame's time predictable. With the last frame
    // still at 0, the first difference is the whole 2.5 seconds and a little more.
    glfwSetTime(2.5);
    player.camera.update();
    EXPECT_GE(player.camera.currentFrameTime, 2.5f);
    EXPECT_EQ(player.camera.lastFrameTime, 0.0f);
    EXPECT_EQ(player.camera.deltaTime, player.camera.currentFrameTime);

    const float previous = player.camera.currentFrameTime;
    player.camera.update();
    // The second update must take over the previous frame's time, so the difference covers just
    // the time between the two calls.
    EXPECT_EQ(player.camera.lastFrameTime, previous);
    EXPECT_EQ(player.camera.deltaTime, player.camera.currentFrameTime - previous);
}

TEST_F(PlayerTest, UpdateTakesTheNewAnglesEachFrame)
{
    // With yaw 0 the view runs along +x; cos 30° is the square root of 0.75 and sin -30° is -0.5.
    look(0.0f, -30.0f);
    player.camera.update();
    expectNearVec3(player.camera.front, glm::vec3(std::sqrt(0.75f), -0.5f, 0.0f));
    expectNearVec3(player.camera.right, glm::vec3(0.0f, 0.0f, 1.0f));
}

// Keys held together, the view at that moment and the velocity a single update should give.
struct KeysCase {
    const char* name;
    std::vector<int> keys;
    float yaw, pitch;
    glm::vec3 velocity;
};

TEST_F(PlayerTest, MovementKeysGiveAHorizontalVelocity)
{
    // The speed is 5. The rows that look up or down expect the full 5 with no vertical part. Keys
    // with the same meaning count once, opposite ones cancel, and those at right angles are summed
    // without being scaled back.
    const KeysCase cases[] = {
        {"no key", {}, -90.0f, 0.0f, {0, 0, 0}},
        {"W looking 45 degrees down", {GLFW_KEY_W}, -90.0f, -45.0f, {0, 0, -5}},
        {"Up looking up", {GLFW_KEY_UP}, -90.0f, 60.0f, {0, 0, -5}},
        {"W facing +x", {GLFW_KEY_W}, 0.0f, -45.0f, {5, 0, 0}},
        {"S", {GLFW_KEY_S}, -90.0f, 0.0f, {0, 0, 5}},
        {"Down", {GLFW_KEY_DOWN}, -90.0f, 0.0f, {0, 0, 5}},
        {"A", {GLFW_KEY_A}, -90.0f, 0.0f, {-5, 0, 0}},
        {"Left", {GLFW_KEY_LEFT}, -90.0f, 0.0f, {-5, 0, 0}},
        {"D", {GLFW_KEY_D}, -90.0f, 0.0f, {5, 0, 0}},
        {"Right", {GLFW_KEY_RIGHT}, -90.0f, 0.0f, {5, 0, 0}},
        {"Up and W move once", {GLFW_KEY_UP, GLFW_KEY_W}, -90.0f, 0.0f, {0, 0, -5}},
        {"Up and Down cancel", {GLFW_KEY_UP, GLFW_KEY_DOWN}, -90.0f, 0.0f, {0, 0, 0}},
        {"A and D cancel", {GLFW_KEY_A, GLFW_KEY_D}, -90.0f, 0.0f, {0, 0, 0}},
        // Keys at right angles add up to 5 x square root of 2, about 7.07.
        {"W and D add up", {GLFW_KEY_W, GLFW_KEY_D}, -90.0f, -45.0f, {5, 0, -5}},
        {"Down and Left add up", {GLFW_KEY_DOWN, GLFW_KEY_LEFT}, -90.0f, 0.0f, {-5, 0, 5}},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case: a key still held from the case before would add its direction
        // to this one.
        FakeKeyboard keyboard(window);
        for (int key : c.keys)
            ASSERT_TRUE(keyboard.press(key)) << "GLFW did not see key " << key << " pressed";
        look(c.yaw, c.pitch);
        player.camera.update();
        // The player is the same in all cases, so these values also show that an update starts
        // again from zero and does not add to the last velocity.
        expectNearVec3(player.camera.velocity, c.velocity);
        EXPECT_EQ(player.camera.jumpVector, glm::vec3(0.0f));
    }
}

TEST_F(PlayerTest, VelocityIsClearedWhenTheKeysAreReleased)
{
    FakeKeyboard keyboard(window);
    ASSERT_TRUE(keyboard.press(GLFW_KEY_W));
    look(-90.0f, 0.0f);
    player.camera.update();
    // Makes sure there was a velocity to clear; without it the final check could pass on a key
    // that was never seen.
    ASSERT_EQ(glm::length(player.camera.velocity), 5.0f);
    ASSERT_TRUE(keyboard.release(GLFW_KEY_W));
    player.camera.update();
    EXPECT_EQ(player.camera.velocity, glm::vec3(0.0f));
}

TEST_F(PlayerTest, SpaceSetsTheJumpVectorAndReleasingKeepsIt)
{
    FakeKeyboard keyboard(window);
    ASSERT_TRUE(keyboard.press(GLFW_KEY_SPACE));
    player.camera.update();
    // The jump strength of 50 along the world's up vector. The jump is kept apart from the walking
    // velocity, which stays zero.
    EXPECT_EQ(player.camera.jumpVector, glm::vec3(0.0f, 50.0f, 0.0f));
    EXPECT_EQ(player.camera.velocity, glm::vec3(0.0f));

    ASSERT_TRUE(keyboard.release(GLFW_KEY_SPACE));
    player.camera.update();
    // Unlike the velocity, the jump vector is not reset by an update without the key.
    EXPECT_EQ(player.camera.jumpVector, glm::vec3(0.0f, 50.0f, 0.0f));

    // Cleared from outside when a jump ends, it stays clear until Space is pressed again.
    player.camera.jumpVector = glm::vec3(0.0f);
    player.camera.update();
    EXPECT_EQ(player.camera.jumpVector, glm::vec3(0.0f));
}

} // namespace
