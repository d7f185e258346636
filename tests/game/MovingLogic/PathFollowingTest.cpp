/*
 * Places walkers with a Bullet body on paths of navigation nodes, calls followPath with hand-made
 * frame times and checks where the body ends up. The nodes come from the graph of the navigation
 * fixture, so path positions have to lie on its lattice. Besides the body, the tests watch
 * pathIndex, moving and state, which carry the progress from one call to the next. The last test
 * lets MovementManager plan the path and walks it to the end.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "GameLogic/MovingLogic/MovementManager.h"
#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/SceneGraph/SceneObject.h"
#include "NavigationTestWorld.h"

namespace {

class PathFollowingTest : public NavigationTest {
protected:
    // A robot-like object standing at `at`, turned by `yaw` about y, walking `path` from its start.
    std::shared_ptr<SceneObjectWithPhysics> walkerAt(glm::vec3 at, std::vector<glm::vec2> path, float yaw = 0.0f)
    {
        std::shared_ptr<SceneObjectWithPhysics> walker = objectAt(at, 1.0f);
        btTransform placed(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(at.x, at.y, at.z));
        // A Bullet body holds its place twice, in the motion state and in its own transform. Both
        // are set so that they agree before the first step.
        walker->physicsObject->body->getMotionState()->setWorldTransform(placed);
        walker->physicsObject->body->setWorldTransform(placed);
        for (const glm::vec2& position : path)
            walker->path.push_back(node(position.x, position.y));
        // followPath moves nothing while this flag is off; tests that need a resting walker clear
        // it again.
        walker->moving = true;
        walker->setState(NodeState::FollowingPath);
        return walker;
    }

    static btTransform motionStateOf(const SceneObject& object)
    {
        btTransform transform;
        object.physicsObject->body->getMotionState()->getWorldTransform(transform);
        return transform;
    }

    // The body is at `expected` in its motion state and in its own transform.
    static void expectBodyAt(const SceneObject& object, glm::vec3 expected)
    {
        // Both copies must move together. x and z come from a scaled direction and are compared
        // with float tolerance, whereas y is a set height and must match exactly.
        for (const btTransform& transform : {motionStateOf(object), object.physicsObject->body->getWorldTransform()}) {
            EXPECT_FLOAT_EQ(static_cast<float>(transform.getOrigin().x()), expected.x);
            EXPECT_EQ(transform.getOrigin().y(), expected.y);
            EXPECT_FLOAT_EQ(static_cast<float>(transform.getOrigin().z()), expected.z);
        }
    }

    FrameTime frame(float delta)
    {
        FrameTime time;
        time.delta = delta;
        return time;
    }
};

} // namespace

// From (0, 0) to (3, 4) the distance is 5 and the direction (0.6, 0.8), so a delta of 0.1 moves
// the body by 0.06 and 0.08, one unit per unit of time. The height goes from 1 to 0.5 at once, and
// the yaw of 0.3 must come through unchanged.
TEST_F(PathFollowingTest, StepsTowardsTheNodeByTheFrameDelta)
{
    const auto walker = walkerAt({0.0f, 1.0f, 0.0f}, {{3, 4}}, 0.3f);
    const btQuaternion turned = motionStateOf(*walker).getRotation();
    const FrameTime time = frame(0.1f);
    walker->followPath(&time);
    expectBodyAt(*walker, {0.06f, 0.5f, 0.08f});
    EXPECT_EQ(motionStateOf(*walker).getRotation(), turned);
    EXPECT_EQ(walker->physicsObject->body->getWorldTransform().getRotation(), turned);
    EXPECT_EQ(walker->pathIndex, 0u);
    EXPECT_TRUE(walker->moving);
    EXPECT_EQ(walker->state, NodeState::FollowingPath);
}

TEST_F(PathFollowingTest, LandsExactlyOnANodeWithinOneStepAndEndsOnTheLast)
{
    const auto walker = walkerAt({2.95f, 1.0f, 4.02f}, {{3, 4}, {4, 4}});
    const FrameTime time = frame(0.1f);
    walker->followPath(&time);
    // The node is about 0.054 away, less than the step of 0.1, so the body is put on it exactly
    // and does not overshoot. The rest of the step is dropped: the next call starts at x = 3 and
    // reaches 3.1.
    EXPECT_EQ(motionStateOf(*walker).getOrigin(), btVector3(3.0, 0.5, 4.0));
    EXPECT_EQ(walker->physicsObject->body->getWorldTransform().getOrigin(), btVector3(3.0, 0.5, 4.0));
    EXPECT_EQ(walker->pathIndex, 1u);
    EXPECT_TRUE(walker->moving);

    walker->followPath(&time);
    expectBodyAt(*walker, {3.1f, 0.5f, 4.0f});

    const auto nearTheEnd = walkerAt({3.95f, 0.5f, 4.0f}, {{3, 4}, {4, 4}});
    nearTheEnd->pathIndex = 1;
    nearTheEnd->followPath(&time);
    EXPECT_EQ(motionStateOf(*nearTheEnd).getOrigin(), btVector3(4.0, 0.5, 4.0));
    // The index now equals the path's size, which marks the end; only then does moving go off and
    // the state return to Physical.
    EXPECT_EQ(nearTheEnd->pathIndex, 2u);
    EXPECT_FALSE(nearTheEnd->moving);
    EXPECT_EQ(nearTheEnd->state, NodeState::Physical);
}

// A delta of 5 would be enough for the second node one unit away, but the call is used up by node
// 0, on which the body already stands.
TEST_F(PathFollowingTest, ReachesAtMostOneNodePerCall)
{
    const auto walker = walkerAt({3.0f, 0.5f, 4.0f}, {{3, 4}, {4, 4}});
    const FrameTime longFrame = frame(5.0f);
    walker->followPath(&longFrame);
    EXPECT_EQ(motionStateOf(*walker).getOrigin(), btVector3(3.0, 0.5, 4.0));
    EXPECT_EQ(walker->pathIndex, 1u);
}

// With a step of 0 only a distance of 0 counts as reached. The walker between nodes keeps x, z and
// its index, yet its height still drops from 2 to 0.5.
TEST_F(PathFollowingTest, ZeroDeltaOnlyAdvancesABodyAlreadyOnItsNode)
{
    const FrameTime still = frame(0.0f);
    const auto between = walkerAt({1.5f, 2.0f, 1.0f}, {{2, 1}});
    between->followPath(&still);
    EXPECT_EQ(motionStateOf(*between).getOrigin(), btVector3(1.5, 0.5, 1.0));
    EXPECT_EQ(between->pathIndex, 0u);

    const auto onTheNode = walkerAt({2.0f, 2.0f, 1.0f}, {{2, 1}, {3, 1}});
    onTheNode->followPath(&still);
    EXPECT_EQ(motionStateOf(*onTheNode).getOrigin(), btVector3(2.0, 0.5, 1.0));
    EXPECT_EQ(onTheNode->pathIndex, 1u);
    EXPECT_TRUE(onTheNode->moving);
}

TEST_F(PathFollowingTest, NothingToFollowLeavesTheBodyAlone)
{
    const FrameTime time = frame(0.1f);
    const auto stopped = walkerAt({1.0f, 2.0f, 1.0f}, {{2, 1}});
    stopped->moving = false;
    const auto pastTheEnd = walkerAt({1.0f, 2.0f, 1.0f}, {{2, 1}});
    pastTheEnd->pathIndex = 1;
    for (const auto& walker : {stopped, pastTheEnd}) {
        walker->followPath(&time);
        // The height of 2 shows that followPath returned before its first change, since any real
        // step would have set it to 0.5.
        EXPECT_EQ(motionStateOf(*walker).getOrigin(), btVector3(1.0, 2.0, 1.0));
    }
    // Standing past the end does not finish the path a second time; the state changes only on the
    // call that reaches the last node.
    EXPECT_EQ(pastTheEnd->state, NodeState::FollowingPath);

    // A plain SceneObject has no physics body to move, so the call must neither fail nor advance
    // the index.
    const auto bodiless = std::make_shared<SceneObject>(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE,
                                                        VK_NULL_HANDLE, VK_NULL_HANDLE);
    bodiless->path.push_back(node(2, 1));
    bodiless->moving = true;
    bodiless->followPath(&time);
    EXPECT_EQ(bodiless->pathIndex, 0u);
}

TEST_F(PathFollowingTest, WalksAPlannedPathToItsEnd)
{
    MovementManager manager(graph);
    const auto robot = walkerAt({-15.0f, 3.5f, 20.0f}, {});
    robot->moving = false;
    // The walker gets its start node by hand because no assignNode call does it here, and the plan
    // begins from that node.
    robot->currentNode = node(-15, 20);
    manager.moveTo(robot, 3.0f, 3.0f);
    // From (-15, 20) to (3, 3) is 18 in x and 17 in z, so 18 steps; the start node itself is not
    // in the path.
    ASSERT_EQ(robot->path.size(), 18u);

    const FrameTime time = frame(0.1f);
    int calls = 0;
    // 17 diagonal steps and one axis step, about 25 units at 0.1 a call.
    for (; robot->moving && calls < 400; ++calls)
        robot->followPath(&time);
    EXPECT_FALSE(robot->moving);
    // The way is 17 * 1.414 + 1, about 25.04 units, which needs more than 250 steps of 0.1, and
    // each arrival cuts a step short on top. The limit of 400 only keeps a walker that never
    // arrives from hanging the test.
    EXPECT_GT(calls, 250);
    EXPECT_EQ(motionStateOf(*robot).getOrigin(), btVector3(3.0, 0.5, 3.0));
    EXPECT_EQ(robot->state, NodeState::Physical);
}
