#pragma once
// The Bullet world (double precision) and everything in it: shapes, motion states and bodies.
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

class PhysicsWorld {
public:
    explicit PhysicsWorld(glm::vec3 gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The one way bodies are made: mass 0 is static; bodies turn only about y. The caller sets the
    // activation state.
    btRigidBody* addRigidBody(const glm::vec3* position, const glm::vec3* size, const float* mass, int shapeType);

    btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btDbvtBroadphase* broadphase = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    btDiscreteDynamicsWorld* dynamicsWorld = nullptr;
    std::vector<btCollisionShape*> collisionShapes;
};
