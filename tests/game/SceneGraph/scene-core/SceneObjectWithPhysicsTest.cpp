// A scene object with a box body: where its body starts, its navigation origin and hit box, and the body's
// life in the physics world. Without a GPU: the constructors create nothing on it.
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"

namespace {

// Objects made here put their bodies into the fixture's world, which is destroyed after the
// objects a test holds in local variables.
class ObjectsWithBodies : public ::testing::Test {
protected:
    // The constructor takes pointers, and these parameters live only until the call returns. The
    // default half extents differ by axis, so swapped axes would show.
    std::shared_ptr<SceneObjectWithPhysics> objectAt(glm::vec3 position, float mass, glm::vec3 halfExtents = {1, 2, 3})
    {
        return std::make_shared<SceneObjectWithPhysics>(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE,
                                                        VK_NULL_HANDLE, world, &position, &halfExtents, &mass);
    }

    PhysicsWorld world{glm::vec3(0.0f, -10.0f, 0.0f)};
};

} // namespace

TEST_F(ObjectsWithBodies, LogTheirNavigationOriginWhereTheBodyStarts)
{
    // The constructor prints the line, so the capture has to start before the object is made.
    CapturedStdout captured;
    const auto object = objectAt({-30.0f, 1.0f, 10.0f}, 0.0f);
    EXPECT_EQ(captured.text().rfind("LOG:     vec2(-30.000000, 10.000000)Nav origin set (in ", 0), 0u)
        << captured.text();
    // The origin lies in the ground plane: x and z of the position, with the height of 1 left out.
    EXPECT_EQ(object->navOrigin, glm::vec2(-30.0f, 10.0f));
    // One in each direction, and not the half extents (1, 2, 3) of the body.
    EXPECT_EQ(object->hitBox, glm::vec3(1.0f));
    EXPECT_EQ(object->getWorldMatrix(), glm::mat4(1.0f)) << "until an update follows the body";
    EXPECT_EQ(object->state, NodeState::Stunned);
}

TEST_F(ObjectsWithBodies, GetABoxBodyThatNeverSleeps)
{
    CapturedStdout quiet;
    const auto still = objectAt({0, 0, 0}, 0.0f, {1, 2, 3});
    const auto falling = objectAt({0, 10, 0}, 2.0f);
    const btRigidBody* stillBody = still->physicsObject->body;
    const btRigidBody* fallingBody = falling->physicsObject->body;
    ASSERT_NE(stillBody, nullptr);
    // Bullet treats a body of mass 0 as static, with an inverse mass of 0; the mass of 2 below
    // gives 1 / 2 = 0.5.
    EXPECT_TRUE(stillBody->isStaticObject());
    EXPECT_EQ(stillBody->getInvMass(), 0.0);
    EXPECT_EQ(stillBody->getLocalInertia(), btVector3(0, 0, 0));
    EXPECT_FALSE(fallingBody->isStaticObject());
    EXPECT_DOUBLE_EQ(fallingBody->getInvMass(), 0.5);
    for (const btRigidBody* body : {stillBody, fallingBody})
        EXPECT_EQ(body->getActivationState(), DISABLE_DEACTIVATION);

    // The cast gives null for any other kind of shape, so the next check also proves that it is a
    // box.
    const auto* box = dynamic_cast<const btBoxShape*>(stillBody->getCollisionShape());
    ASSERT_NE(box, nullptr);
    const btVector3 half = box->getHalfExtentsWithMargin();
    EXPECT_NEAR(half.x(), 1.0, 1e-9);
    EXPECT_NEAR(half.y(), 2.0, 1e-9);
    EXPECT_NEAR(half.z(), 3.0, 1e-9);
}

TEST_F(ObjectsWithBodies, FollowTheirBodyInThePhysicalState)
{
    CapturedStdout quiet;
    const auto object = objectAt({2.0f, 10.0f, -4.0f}, 1.0f);
    object->setState(NodeState::Physical);
    // With 0 as the number of substeps, Bullet takes each call as a single step of the given
    // length. Thirty of them make half a second, a fall of about 0.5 * 10 * 0.5 * 0.5 = 1.25 from
    // a height of 10.
    for (int step = 0; step < 30; ++step)
        world.dynamicsWorld->stepSimulation(1.0 / 60.0, 0);
    const FrameTime time{};
    object->update(&time);
    const glm::vec3 at(object->getWorldMatrix()[3]);
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    EXPECT_FLOAT_EQ(at.z, -4.0f);
    EXPECT_LT(at.y, 9.0f) << "half a second of falling";
}

TEST_F(ObjectsWithBodies, LeaveTheirBodyToTheWorld)
{
    CapturedStdout quiet;
    auto object = objectAt({0, 0, 0}, 1.0f);
    // Fetched before the release, because the object is the only way to it from here; afterwards
    // it is only compared with the entry in the world.
    const btRigidBody* body = object->physicsObject->body;
    object.reset();
    ASSERT_EQ(world.dynamicsWorld->getNumCollisionObjects(), 1);
    EXPECT_EQ(world.dynamicsWorld->getCollisionObjectArray()[0], body);
}
