/*
 * Reads a rigid body's pose and converts it from Bullet's types to GLM's. Both readers go through
 * the motion state, so the body must be set and have one before either is called.
 */
#include "GameLogic/Physics/PhysicsObject.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Physics {

namespace {

// What Bullet last wrote for the body: the motion state, which may differ from the body's own transform.
btTransform motionStateTransform(const btRigidBody* body)
{
    btTransform transform;
    body->getMotionState()->getWorldTransform(transform);
    return transform;
}

glm::vec3 toGlm(const btVector3& v)
{
    return glm::vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}

} // namespace

glm::mat4 PhysicsObject::getModelMatrix()
{
    const btTransform transform = motionStateTransform(body);
    btQuaternion rotation;
    transform.getBasis().getRotation(rotation);
    // glm::quat takes w first, whereas Bullet stores it last.
    const glm::quat q(static_cast<float>(rotation.w()), static_cast<float>(rotation.x()),
                      static_cast<float>(rotation.y()), static_cast<float>(rotation.z()));
    // The rotation applies first, about the body's own origin, and the translation then moves the
    // result into the world.
    return glm::translate(glm::mat4(1.0f), toGlm(transform.getOrigin())) * glm::mat4_cast(q);
}

glm::vec3 PhysicsObject::getPosition()
{
    return toGlm(motionStateTransform(body).getOrigin());
}

} // namespace Physics
