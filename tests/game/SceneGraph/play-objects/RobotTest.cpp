// The robot with its head and arms: construction, the ten-second start, the stun, the animation and the drawing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "GameLogic/MovingLogic/MovementManager.h"
#include "GameLogic/NavGraph/NavGraphNode.h"
#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/SceneGraph/RobotArm.h"
#include "GameLogic/SceneGraph/RobotHeadObject.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "NavigationTestWorld.h"
#include "PlayObjectFixture.h"
#include "PlayerOnTheStreet.h"

namespace {

const glm::mat4 identity(1.0f);

bool kinematic(SceneNode& node)
{
    return (node.physicsObject->body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
}

FrameTime at(float total, float delta = 0.016f)
{
    FrameTime time;
    time.total = total;
    time.delta = delta;
    return time;
}

glm::mat4 halfScale(SceneNode& robot)
{
    return robot.physicsObject->getModelMatrix() * glm::scale(identity, glm::vec3(0.5f));
}

// The angle of a rotation about x, and about y, read from a matrix's columns.
float angleAboutX(const glm::mat4& m)
{
    return std::atan2(m[1][2], m[1][1]);
}
float angleAboutY(const glm::mat4& m)
{
    return std::atan2(-m[0][2], m[0][0]);
}

void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, const char* what)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << what << " [" << column << "][" << row << "]";
}

class Robots : public PlayObjectTest {};

TEST_F(Robots, AreBuiltWithTheirHeadAndArmsAsChildrenAndNoSecondOwner)
{
    const std::shared_ptr<RobotObject> robot = makeRobot(glm::vec3(-15.0f, 3.5f, 20.0f));
    EXPECT_EQ(robot.use_count(), 1);
    ASSERT_EQ(robot->children.size(), 3u);
    EXPECT_EQ(robot->children[0], robot->head);
    EXPECT_EQ(robot->children[1], robot->leftArm);
    EXPECT_EQ(robot->children[2], robot->rightArm);
    for (const std::shared_ptr<SceneNode>& part : robot->children)
        EXPECT_EQ(part->parent.lock(), robot);

    EXPECT_EQ(robot->getState(), NodeState::FollowingPath);
    EXPECT_TRUE(kinematic(*robot));
    EXPECT_EQ(robot->physicsObject->body->getActivationState(), DISABLE_DEACTIVATION);
    EXPECT_EQ(robot->physicsObject->getPosition(), glm::vec3(-15.0f, 3.5f, 20.0f));
    EXPECT_FLOAT_EQ(robot->stunTimer, -1.0f);
    EXPECT_EQ(robot->hitBox, glm::vec3(1.25f, 5.0f, 1.25f));
    EXPECT_EQ(robot->navOrigin, glm::vec2(-15.0f, 20.0f));
    EXPECT_EQ(robot->uniforms.objectColor, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(robot->head->uniforms.objectColor, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(robot->leftArm->pivot, glm::vec3(0.1f, 0.0f, 0.0f));
    EXPECT_EQ(robot->rightArm->pivot, glm::vec3(2.3f, 0.0f, 0.0f));

    // Fixed factors; the head is the less shiny part.
    struct Part {
        SceneObject& object;
        float shininess;
    };
    for (const Part& part : {Part{*robot, 64.0f}, Part{*robot->head, 32.0f}, Part{*robot->leftArm, 64.0f},
                             Part{*robot->rightArm, 64.0f}}) {
        EXPECT_FLOAT_EQ(part.object.uniforms.ambientFactor, 0.1f);
        EXPECT_FLOAT_EQ(part.object.uniforms.diffuseFactor, 0.2f);
        EXPECT_FLOAT_EQ(part.object.uniforms.specularFactor, 1.0f);
        EXPECT_FLOAT_EQ(part.object.uniforms.shininess, part.shininess);
        EXPECT_EQ(part.object.materialDescriptorSets.size(), 1u);
        EXPECT_EQ(part.object.worldMatrix, identity);
    }
}

// One robot's frames, each an update at the given total time, then (in the same frame) maybe a hit by the gun.
TEST_F(Robots, WaitTenSecondsThenWalkAndRecoverFromAStunFiveSecondsAfterItsFirstUpdate)
{
    const std::shared_ptr<RobotObject> robot = makeRobot(glm::vec3(-15.0f, 3.5f, 20.0f));
    const auto nextNode = std::make_shared<NavGraphNode>(glm::vec2(-14.0f, 19.0f), 0u);
    robot->path = {nextNode};
    robot->moving = true;

    struct Frame {
        float total;
        bool hitAfterUpdate;
        int state;
        float stunTimer;
        bool kinematic;
    };
    const Frame frames[] = {
        {10.0f, false, NodeState::FollowingPath, -1.0f, true},  // not yet
        {10.001f, false, NodeState::FollowingPath, -1.0f, true}, // the first step
        {12.0f, true, NodeState::Stunned, -1.0f, true},         // hit after this frame's update
        {12.02f, false, NodeState::Stunned, 12.02f, false},     // the stun runs from this update
        {14.0f, true, NodeState::Stunned, 12.02f, false},       // hit again: the stun is not extended
        {17.019f, false, NodeState::Stunned, 12.02f, false},
        {17.021f, false, NodeState::AwaitingPath, -1.0f, false}, // more than five seconds
    };

    glm::mat4 previousWorld = robot->worldMatrix;
    for (const Frame& frame : frames) {
        SCOPED_TRACE("total " + std::to_string(frame.total));
        const FrameTime time = at(frame.total, 0.001f);
        robot->update(&time);
        if (frame.hitAfterUpdate)
            robot->setState(NodeState::Stunned);
        EXPECT_EQ(robot->getState(), frame.state);
        EXPECT_FLOAT_EQ(robot->stunTimer, frame.stunTimer);
        EXPECT_EQ(kinematic(*robot), frame.kinematic);

        if (frame.total == 10.0f) {
            EXPECT_EQ(robot->physicsObject->getPosition(), glm::vec3(-15.0f, 3.5f, 20.0f));
            EXPECT_EQ(robot->worldMatrix, identity);
            EXPECT_EQ(robot->head->worldMatrix, identity);
            EXPECT_EQ(robot->leftArm->worldMatrix, identity);
        } else if (frame.state == NodeState::AwaitingPath) {
            EXPECT_EQ(robot->worldMatrix, previousWorld); // not updated in the frame the stun ends
        } else {
            expectMatrixNear(robot->worldMatrix, halfScale(*robot), "robot");
        }
        if (frame.total == 10.001f) {
            EXPECT_FLOAT_EQ(robot->physicsObject->getPosition().y, 0.5f);
            EXPECT_FLOAT_EQ(robot->worldMatrix[3][1], 0.5f);
        }
        previousWorld = robot->worldMatrix;
        if (frame.total == 12.02f) {
            // Simulated during the stun: it falls, and the world matrix follows at half scale.
            for (int step = 0; step < 10; ++step)
                physics.dynamicsWorld->stepSimulation(1.0 / 60.0, 1, 1.0 / 60.0);
            EXPECT_LT(robot->physicsObject->getPosition().y, 0.5f);
        }
    }

    robot->startMoving();
    EXPECT_EQ(robot->getState(), NodeState::FollowingPath);
    EXPECT_TRUE(kinematic(*robot));
}

TEST_F(Robots, HitDuringTheFirstTenSecondsAreStunnedFromTheFirstUpdateAfterThemForExactlyFiveSecondsAndAMoment)
{
    const std::shared_ptr<RobotObject> robot = makeRobot(glm::vec3(-8.0f, 3.5f, 24.0f));
    robot->setState(NodeState::Stunned);
    const FrameTime early = at(9.0f);
    robot->update(&early);
    EXPECT_FLOAT_EQ(robot->stunTimer, -1.0f);

    struct Frame {
        float total;
        int state;
    };
    for (const Frame& frame : {Frame{10.5f, NodeState::Stunned}, Frame{15.5f, NodeState::Stunned},
                               Frame{15.501f, NodeState::AwaitingPath}}) {
        const FrameTime time = at(frame.total);
        robot->update(&time);
        EXPECT_EQ(robot->getState(), frame.state) << "total " << frame.total;
    }
}

TEST_F(Robots, TurnTheHeadAndSwingBothArmsInTheirScaledFrame)
{
    const std::shared_ptr<RobotObject> robot = makeRobot(glm::vec3(-15.0f, 3.5f, 20.0f));
    const FrameTime time = at(10.5f);
    robot->update(&time);

    EXPECT_NEAR(angleAboutY(robot->head->localMatrix), std::sin(10.5f), 1e-5f);
    expectMatrixNear(robot->head->localMatrix,
                     glm::translate(identity, glm::vec3(0.0f, 0.1f, 0.0f)) *
                         glm::rotate(identity, std::sin(10.5f), glm::vec3(0.0f, 1.0f, 0.0f)),
                     "head local");
    expectMatrixNear(robot->head->worldMatrix, robot->worldMatrix * robot->head->localMatrix, "head world");
    for (const std::shared_ptr<RobotArm>& arm : {robot->leftArm, robot->rightArm}) {
        EXPECT_NEAR(angleAboutX(arm->localMatrix), -0.4398f, 1e-4f);
        EXPECT_EQ(glm::vec3(arm->localMatrix[3]), arm->pivot);
        expectMatrixNear(arm->worldMatrix, robot->worldMatrix * arm->localMatrix, "arm world");
    }

    const auto loose = std::make_shared<RobotArm>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                                  shared().descriptorSetLayout, vulkan().queue, "Left",
                                                  shared().colorSampler, shared().normalSampler,
                                                  shared().commandPool, synchronization2Enabled,
                                                  pfnCmdPipelineBarrier2, support->shadowMap);
    EXPECT_EQ(loose->pivot, glm::vec3(0.0f));
    loose->update(&time); // without a parent the world matrix is the local one
    EXPECT_EQ(loose->worldMatrix, loose->localMatrix);
}

// A hidden robot would cast its shadow from where it was made, the identity: in front of the player's start.
TEST_F(Robots, AreDrawnAndCastShadowsWithTheirPartsOnlyAfterTenSeconds)
{
    const std::shared_ptr<RobotObject> robot = makeRobot(glm::vec3(0.0f, 3.5f, -5.0f));
    const size_t parts = 4;

    const FrameDraws beforeStart = drawFrame({robot}, at(10.0f));
    EXPECT_TRUE(beforeStart.main.empty());
    EXPECT_TRUE(beforeStart.shadow.empty());

    const FrameDraws started = drawFrame({robot}, at(10.001f));
    ASSERT_EQ(started.main.size(), parts);
    EXPECT_EQ(started.shadow.size(), parts);
    SceneObject* const drawnInOrder[] = {robot.get(), robot->head.get(), robot->leftArm.get(), robot->rightArm.get()};
    for (size_t i = 0; i < parts; ++i) {
        EXPECT_EQ(started.main[i].set, drawnInOrder[i]->materialDescriptorSets.begin()->second) << "part " << i;
        EXPECT_EQ(started.main[i].indexCount, drawnInOrder[i]->geometryBuffers.numberOfIndices) << "part " << i;
        EXPECT_EQ(started.main[i].pipeline, pipelines.normalPipeline) << "part " << i;
        EXPECT_EQ(started.shadow[i].pipeline, support->shadowMap.pipeline) << "part " << i;
    }
}

// A robot on a street of its own, with the player, played frame by frame in the frame of play's order: the
// player's move with the physics step, the re-planning of a robot out of its stun, then the robot's update.
class RobotsOnTheStreet : public Robots {
protected:
    // The robot holds image views, which go before the device.
    void TearDown() override
    {
        robot.reset();
        Robots::TearDown();
    }

    void newStreet(int fps, glm::vec3 robotSpawn, glm::vec3 playerSpawn = glm::vec3(40.0f, 2.0f, -40.0f))
    {
        robot.reset();
        street = std::make_unique<PlayerOnTheStreet>(playerSpawn);
        robot = makeRobot(robotSpawn, street->world);
        grid->assignNode(robot);
        seconds = 1.0f / static_cast<float>(fps);
        time = at(robotStartTime + 0.5f, seconds);
    }

    void playFrame()
    {
        street->frame(seconds);
        time.total += seconds;
        if (robot->getState() == NodeState::AwaitingPath) {
            const glm::vec3 origin = position();
            planner.onObjectMoved(robot, origin.x, origin.z);
            robot->startMoving();
        }
        robot->update(&time);
    }

    void playFor(float duration)
    {
        const long frames = std::lround(duration / seconds);
        for (long frame = 0; frame < frames; ++frame)
            playFrame();
    }

    glm::vec3 position() const { return robot->physicsObject->getPosition(); }

    // How far the body and the drawn robot are from the walking height.
    float offTheWalkingHeight() const
    {
        return std::max(std::abs(position().y - walkingHeight), std::abs(robot->worldMatrix[3][1] - walkingHeight));
    }

    static float groundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    std::shared_ptr<NavGraph> grid = std::make_shared<NavGraph>(streetExtent);
    MovementManager planner{grid};
    std::unique_ptr<PlayerOnTheStreet> street;
    std::shared_ptr<RobotObject> robot;
    float seconds = 0.0f;
    FrameTime time;
};

// Hit five times on its walk to the pile: through each stun the robot stays where the water hit it, standing on the
// street, and after each it walks on along a new path. A robot whose box reached into the street was pushed up out
// of it by a unit, and one released at its walking speed pivoted about a corner of its box for the whole stun.
TEST_F(RobotsOnTheStreet, StunnedStayWhereTheWaterHitThemStandingOnTheStreetAndWalkOnAfterwards)
{
    for (int fps : framesPerSecond) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        newStreet(fps, glm::vec3(-15.0f, 3.5f, 20.0f));
        planner.moveTo(robot, MovementManager::targetX, MovementManager::targetZ);
        for (int stun = 1; stun <= 5; ++stun) {
            SCOPED_TRACE("stun " + std::to_string(stun));
            const glm::vec3 walkedFrom = position();
            playFor(1.5f);
            ASSERT_EQ(robot->getState(), NodeState::FollowingPath);
            EXPECT_GT(groundDistance(position(), walkedFrom), 1.2f) << "it did not walk on";

            robot->setState(NodeState::Stunned); // the gun's hit comes after the frame's update
            const glm::vec3 hitAt = position();
            const float hitTime = time.total;
            float drift = 0.0f, heightChange = 0.0f;
            while (robot->getState() == NodeState::Stunned && time.total < hitTime + 6.0f) {
                playFrame();
                drift = std::max(drift, groundDistance(position(), hitAt));
                heightChange = std::max(heightChange, offTheWalkingHeight());
            }
            ASSERT_EQ(robot->getState(), NodeState::AwaitingPath);
            EXPECT_LE(drift, 0.3f) << "at its end " << groundDistance(position(), hitAt) << " from where it was hit";
            EXPECT_LE(heightChange, 0.05f);
        }
    }
}

// At the last node of its path the robot stays there, standing on the street.
TEST_F(RobotsOnTheStreet, AtTheEndOfTheirWalkStayOnTheLastNode)
{
    for (int fps : framesPerSecond) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        newStreet(fps, glm::vec3(0.0f, 3.5f, 0.0f));
        planner.moveTo(robot, MovementManager::targetX, MovementManager::targetZ);
        ASSERT_EQ(robot->path.size(), 3u);
        const glm::vec3 lastNode(MovementManager::targetX, walkingHeight, MovementManager::targetZ);
        while (robot->getState() == NodeState::FollowingPath && time.total < robotStartTime + 10.0f)
            playFrame();
        ASSERT_EQ(robot->getState(), NodeState::Physical);
        EXPECT_EQ(position(), lastNode);

        float heightChange = 0.0f;
        for (float end = time.total + 3.0f; time.total < end;) {
            playFrame();
            heightChange = std::max(heightChange, offTheWalkingHeight());
        }
        EXPECT_LE(groundDistance(position(), lastNode), 0.3f);
        EXPECT_LE(heightChange, 0.05f);
    }
}

// The player walks into a stunned robot off its middle, pushes it a unit along and stops: a second later the robot
// stands still, and it stays there.
TEST_F(RobotsOnTheStreet, StunnedAtRestAndPushedOnceByThePlayerComeToRestWithinASecond)
{
    for (int fps : framesPerSecond) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        newStreet(fps, glm::vec3(0.0f, 3.5f, 0.0f), glm::vec3(0.6f, 2.0f, 4.0f));
        robot->path = {grid->getNodeAt(0.0f, 0.0f)};
        robot->moving = true;
        playFrame(); // on its node: the end of its walk
        robot->setState(NodeState::Stunned);
        playFor(0.5f);
        const glm::vec3 atRest = position();

        street->camera.velocity = glm::vec3(0.0f, 0.0f, -5.0f); // W held, towards the robot
        for (float limit = time.total + 2.0f; groundDistance(position(), atRest) < 1.0f && time.total < limit;)
            playFrame();
        ASSERT_GE(groundDistance(position(), atRest), 1.0f) << "the player did not push the robot";
        street->camera.velocity = glm::vec3(0.0f);

        playFor(1.0f);
        const btRigidBody& body = *robot->physicsObject->body;
        EXPECT_LT(body.getLinearVelocity().length(), 0.01);
        EXPECT_LT(body.getAngularVelocity().length(), 0.01);
        const glm::vec3 restsAt = position();
        playFor(2.0f);
        ASSERT_EQ(robot->getState(), NodeState::Stunned);
        EXPECT_LT(groundDistance(position(), restsAt), 0.01f);
        EXPECT_LE(offTheWalkingHeight(), 0.05f);
    }
}

} // namespace
