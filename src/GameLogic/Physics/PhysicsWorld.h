#pragma once
// The Bullet world (double precision) and everything in it: shapes, motion states and bodies.
#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

// A translation unit compiled without BT_USE_DOUBLE_PRECISION would see a different Bullet ABI.
static_assert(sizeof(btScalar) == sizeof(double), "Bullet is used in double precision only");

namespace PhysicsShape {
constexpr int Box = 0;      // half extents = size
constexpr int Sphere = 1;   // radius = size.x
constexpr int Cylinder = 2; // y axis, half extents = size
} // namespace PhysicsShape

// The world moves in fixed steps of this length, whatever the frame rate.
constexpr double physicsStepSeconds = 1.0 / 60.0;
// At most this many steps cover one frame: half a second, so that the world keeps real time down to 2 frames
// a second (software Vulkan on one busy core draws 3 to 5), while the time of a longer frame (the first frame
// after the start screen, a stall of the machine) is dropped instead of being played out unseen at once.
// Thirty steps of this small world cost about a millisecond, nothing beside such a frame.
constexpr int physicsStepsPerFrameCap = 30;

class PhysicsWorld {
public:
    explicit PhysicsWorld(glm::vec3 gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The one way bodies are made: mass 0 is static; bodies turn only about y. The caller sets the
    // activation state. A shape offset places the shape that far from the body's origin, which stays the
    // centre of mass and the position every reader of the body sees.
    btRigidBody* addRigidBody(const glm::vec3* position, const glm::vec3* size, const float* mass, int shapeType,
                              glm::vec3 shapeOffset = glm::vec3(0.0f));
    // Advances the world by a frame's time in fixed steps (time beyond the cap is dropped); a frame shorter
    // than a step may take none, the rest carried over to the next frame. beforeEachStep, when given, runs
    // before each of the frame's steps; forces applied before the call act on all of them.
    void stepFrame(double frameSeconds, std::function<void()> beforeEachStep = {});

    btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btDbvtBroadphase* broadphase = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    btDiscreteDynamicsWorld* dynamicsWorld = nullptr;
    std::vector<btCollisionShape*> collisionShapes;
};
