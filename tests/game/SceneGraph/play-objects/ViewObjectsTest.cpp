// The gun, the crosshair and the carried pizza: placement from the camera, the shot, and how each one draws.
#include <btBulletDynamicsCommon.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/SceneGraph/CrossObject.h"
#include "GameLogic/SceneGraph/GunObject.h"
#include "GameLogic/SceneGraph/PizzaInHandObject.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "MouseButton.h"
#include "PlayObjectFixture.h"

namespace {

const glm::mat4 identity(1.0f);
// This spot lies outside the aiming prism in each case of the shot table. It is behind a camera at
// the origin that looks along -z, and 190 units to the side of the one at (10, 2, 10) that looks
// along +x.
const glm::vec3 farOutOfSight(200.0f, 0.0f, 200.0f);

// Bullet keeps a transform in the motion state and another in the body, and only a simulation step
// brings them together. No step runs in these tests, so both are written and a reader of either
// one sees the new place. The rotation is reset to identity as well.
void placeBody(SceneNode& node, glm::vec3 position)
{
    btTransform transform;
    transform.setIdentity();
    transform.setOrigin(btVector3(position.x, position.y, position.z));
    node.physicsObject->body->getMotionState()->setWorldTransform(transform);
    node.physicsObject->body->setWorldTransform(transform);
}

// glm stores matrices by column, so the first index is the column and [3] holds the translation.
// The tolerance is absolute and applies to each element.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << "[" << column << "][" << row << "]";
}

// The axes get w = 0 and the origin w = 1, so the result is an affine matrix whose translation
// stands in the last column.
glm::mat4 columns(glm::vec3 x, glm::vec3 y, glm::vec3 z, glm::vec3 origin)
{
    return glm::mat4(glm::vec4(x, 0.0f), glm::vec4(y, 0.0f), glm::vec4(z, 0.0f), glm::vec4(origin, 1.0f));
}

// Searching again from `at + 1` steps off the match just counted, without which the loop would
// never end. Text with no match gives npos at once and a count of 0.
int hitLines(const std::string& text)
{
    int count = 0;
    for (size_t at = text.find("LOG:     HIT (in GameLogic/SceneGraph/GunObject.cpp at line #"); at != std::string::npos;
         at = text.find("LOG:     HIT (in", at + 1))
        ++count;
    return count;
}

class ViewObjects : public PlayObjectTest {
protected:
    // One shot check; returns the number of "HIT" lines it printed.
    int shoot(GunObject& gun, const std::vector<std::shared_ptr<RobotObject>>& robots)
    {
        // Declared outside the inner block because the text must outlive the capture. The block
        // ends the capture before the text is echoed, so the echo goes to the real standard output
        // and is not captured again.
        std::string text;
        {
            CapturedStdout captured;
            gun.shoot(window(), robots);
            text = captured.text();
        }
        std::cout << text << std::flush; // validation reports among it still reach the gate
        return hitLines(text);
    }

    // The shot tests call shoot() straight after this, with no gun->update() in between, so the
    // new aim reaches the gun through the camera that makeGun() handed to it.
    void aimCamera(glm::vec3 position, glm::vec3 front)
    {
        camera.position = position;
        camera.front = front;
        camera.up = glm::vec3(0.0f, 1.0f, 0.0f);
    }
};

// The camera's own right and up are not used; the front need not be of unit length.
TEST_F(ViewObjects, GunAndCarriedPizzaFollowTheCameraOnItsFrontAndWorldUp)
{
    const std::shared_ptr<GunObject> gun = makeGun();
    const std::shared_ptr<PizzaInHandObject> pizza = makePizzaInHand();
    // The aim stays zero until the first update. The button state starts at 0, which is
    // GLFW_RELEASE, so a button that is already down at the first check counts as a new press.
    EXPECT_EQ(gun->aim, glm::vec3(0.0f));
    EXPECT_EQ(gun->previousLeftButton, 0);
    EXPECT_TRUE(pizza->shown);

    struct Case {
        glm::vec3 position, front;
        glm::vec3 right, up, back; // expected axes
        glm::vec3 gun, pizza;      // expected places
    };
    // Both rows follow the same offsets along the expected axes: the gun sits 0.5 right, 0.5 down
    // and 1 ahead, the pizza 1 left, 1 down and 2 ahead. In the first row the gun is at (1 + 0.5,
    // 2 - 0.5, 3 - 1) = (1.5, 1.5, 2). In the second the front has length 2, yet the gun is only 1
    // ahead, so the front is normalised first.
    const Case cases[] = {
        {{1, 2, 3}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5f, 1.5f, 2}, {0, 1, 1}},
        {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {1, -0.5f, 0.5f}, {2, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("front " + std::to_string(c.front.x) + " " + std::to_string(c.front.z));
        camera.position = c.position;
        camera.front = c.front;
        // These values would spoil the result if they were used: this up is parallel to the first
        // row's front, so their cross product would be zero and give no right axis.
        camera.right = glm::vec3(5.0f, 5.0f, 5.0f);
        camera.up = glm::vec3(0.0f, 0.0f, 1.0f);
        const FrameTime time;
        gun->update(&time);
        pizza->update(&time);

        // The aim is the unit front: a camera front of (2, 0, 0) must give (1, 0, 0).
        EXPECT_EQ(gun->aim, -c.back);
        expectMatrixNear(gun->worldMatrix, columns(c.right, c.up, c.back, c.gun));
        // The scale is multiplied on the right, so it halves the pizza's axes and leaves its
        // position as it is.
        expectMatrixNear(pizza->worldMatrix,
                         columns(c.right, c.up, c.back, c.pizza) * glm::scale(identity, glm::vec3(0.5f)));
    }
}

TEST_F(ViewObjects, GunDrawsOnlyInTheMainPassTheCrosshairOnlyOnTheHudAndTheCarriedPizzaWhileShown)
{
    const std::shared_ptr<GunObject> gun = makeGun();
    const std::shared_ptr<CrossObject> cross = makeCross();
    const std::shared_ptr<PizzaInHandObject> pizza = makePizzaInHand();
    ASSERT_EQ(gun->materialDescriptorSets.size(), 1u);
    ASSERT_EQ(pizza->materialDescriptorSets.size(), 1u);
    ASSERT_NE(cross->descriptorSet, VK_NULL_HANDLE);
    EXPECT_EQ(cross->worldMatrix, identity);

    FrameTime time;
    time.total = 3.0f;
    // The draws come back in the order of this list, which the indices below rely on. The sizes
    // are asserted before indexing, so a missing draw ends the test instead of reading past the
    // vector.
    const FrameDraws shown = drawFrame({gun, pizza, cross}, time);
    ASSERT_EQ(shown.main.size(), 3u);
    EXPECT_EQ(shown.main[0].set, gun->materialDescriptorSets.at(0));
    EXPECT_EQ(shown.main[0].pipeline, pipelines.normalPipeline);
    EXPECT_EQ(shown.main[1].set, pizza->materialDescriptorSets.at(0));
    EXPECT_EQ(shown.main[1].pipeline, pipelines.normalPipeline);
    EXPECT_EQ(shown.main[2].set, cross->descriptorSet);
    EXPECT_EQ(shown.main[2].pipeline, pipelines.hudPipeline);
    EXPECT_EQ(shown.main[2].indexCount, 6u);
    ASSERT_EQ(shown.shadow.size(), 1u); // the pizza alone casts a shadow
    EXPECT_EQ(shown.shadow[0].set, pizza->materialDescriptorSets.at(0));

    // The crosshair's block: identity matrices, the flag, the screen size; the light pass leaves it alone.
    expectScreenSpaceBlock(cross->uniforms, 1);
    EXPECT_EQ(gun->uniforms.crosshairFlag, 0);
    EXPECT_EQ(gun->uniforms.modelMatrix, gun->worldMatrix);

    // `shown` governs the main pass only: the pizza drops out of the main draws but keeps its
    // shadow draw and its update. The camera moves as well, to show that the matrix is new: from
    // (4, 2, 0) looking along -z, 1 left, 1 down and 2 ahead is (3, 1, -2).
    pizza->shown = false;
    camera.position = glm::vec3(4.0f, 2.0f, 0.0f);
    const FrameDraws hidden = drawFrame({gun, pizza, cross}, time);
    ASSERT_EQ(hidden.main.size(), 2u);
    EXPECT_EQ(hidden.main[0].set, gun->materialDescriptorSets.at(0));
    EXPECT_EQ(hidden.main[1].set, cross->descriptorSet);
    ASSERT_EQ(hidden.shadow.size(), 1u);
    EXPECT_EQ(hidden.shadow[0].set, pizza->materialDescriptorSets.at(0));
    EXPECT_EQ(glm::vec3(pizza->worldMatrix[3]), glm::vec3(3.0f, 1.0f, -2.0f)); // still follows the camera
}

TEST_F(ViewObjects, ShotStunsARobotOnlyStrictlyInsideTheAimingPrismInFrontOfTheCamera)
{
    const std::shared_ptr<GunObject> gun = makeGun();
    const std::shared_ptr<RobotObject> target = makeRobot(glm::vec3(0.0f, 3.5f, -10.0f));
    const std::shared_ptr<RobotObject> bystander = makeRobot(farOutOfSight);
    // The real button stays down for the whole table. Each case gets its own shot because
    // previousLeftButton is set back by hand, which makes the held button look newly pressed.
    pressLeftButton(window());

    struct Case {
        glm::vec3 cameraPosition, cameraFront, robot;
        bool hit;
    };
    const glm::vec3 origin(0.0f), forward(0.0f, 0.0f, -1.0f);
    // Offsets are measured from the camera, across its view. In the last two rows the camera looks
    // along +x, so its right is +z: z = 10.5 is 0.5 to the side and hits, while z = 11.3 is 1.3 to
    // the side and misses the 1.25 limit. Vertically, 4.9 is still inside and 5.0 is not.
    const Case cases[] = {
        {origin, forward, {1.2f, 0.0f, -10.0f}, true},
        {origin, forward, {1.25f, 0.0f, -10.0f}, false}, // |x| must be below the hit box's 1.25
        {origin, forward, {-1.25f, 0.0f, -10.0f}, false},
        {origin, forward, {0.0f, 4.9f, -10.0f}, true},
        {origin, forward, {0.0f, -5.0f, -10.0f}, false},
        {origin, forward, {0.0f, 0.0f, 0.0f}, false}, // on the camera plane
        {origin, forward, {0.0f, 0.0f, 3.0f}, false}, // behind
        {origin, forward, {0.0f, 0.0f, -900.0f}, true}, // no range limit
        {{10.0f, 2.0f, 10.0f}, {1.0f, 0.0f, 0.0f}, {20.0f, 2.0f, 10.5f}, true},
        {{10.0f, 2.0f, 10.0f}, {1.0f, 0.0f, 0.0f}, {20.0f, 2.0f, 11.3f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("robot at " + std::to_string(c.robot.x) + " " + std::to_string(c.robot.y) + " " +
                     std::to_string(c.robot.z));
        aimCamera(c.cameraPosition, c.cameraFront);
        placeBody(*target, c.robot);
        // A hit in an earlier case leaves the robot stunned, so its state is reset before each
        // shot; otherwise the state check after a miss would see the old stun.
        target->setState(NodeState::FollowingPath);
        gun->previousLeftButton = GLFW_RELEASE; // as if released at the previous check
        // The bystander stands first in the list, so a hit also shows that the search goes on past
        // a robot that was missed.
        EXPECT_EQ(shoot(*gun, {bystander, target}), c.hit ? 1 : 0);
        EXPECT_EQ(target->getState(), c.hit ? NodeState::Stunned : NodeState::FollowingPath);
        EXPECT_EQ(bystander->getState(), NodeState::FollowingPath);
    }
    // The press was sent to the X server, not just to this window, so it is undone here to keep
    // the button from being down in later tests.
    releaseLeftButton(window());
}

// Both robots are on the aiming line, at depths 5 and 20. One press prints one HIT line and stuns
// only the robot at depth 20, whichever way round the list is.
TEST_F(ViewObjects, ShotAtTwoRobotsInLineStunsTheFartherOnceAndAHeldButtonShootsOnce)
{
    const std::shared_ptr<GunObject> gun = makeGun();
    const std::shared_ptr<RobotObject> near = makeRobot(glm::vec3(0.0f, 0.0f, -5.0f));
    const std::shared_ptr<RobotObject> far = makeRobot(glm::vec3(0.0f, 0.0f, -20.0f));
    aimCamera(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));

    EXPECT_EQ(shoot(*gun, {near, far}), 0); // button up: nothing
    pressLeftButton(window());
    EXPECT_EQ(shoot(*gun, {near, far}), 1);
    EXPECT_EQ(far->getState(), NodeState::Stunned);
    EXPECT_EQ(near->getState(), NodeState::FollowingPath);

    // The farther robot is set moving again, so the stun checked at the end must come from the
    // second press. While the button is held, neither list order fires.
    far->startMoving();
    EXPECT_EQ(shoot(*gun, {near, far}), 0); // still held
    EXPECT_EQ(shoot(*gun, {far, near}), 0);
    releaseLeftButton(window());
    // This check with the button up is needed: the gun learns of a release only when shoot() runs
    // and stores the state. Without it the next press would look like the same held button.
    EXPECT_EQ(shoot(*gun, {far, near}), 0);
    EXPECT_EQ(gun->previousLeftButton, GLFW_RELEASE);
    pressLeftButton(window());
    EXPECT_EQ(shoot(*gun, {far, near}), 1); // the list order does not matter
    EXPECT_EQ(far->getState(), NodeState::Stunned);
    EXPECT_EQ(near->getState(), NodeState::FollowingPath);
    releaseLeftButton(window());
}

} // namespace
