/*
 * Gives a drawable object a box body in the physics world and takes its nav origin from where that
 * body starts.
 */
#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/Physics/PhysicsWorld.h"

SceneObjectWithPhysics::SceneObjectWithPhysics(VkDevice device, VkPhysicalDevice physicalDevice,
                                               VkDescriptorPool descriptorPool,
                                               VkDescriptorSetLayout descriptorSetLayout, VkQueue queue,
                                               PhysicsWorld& world, const glm::vec3* position,
                                               const glm::vec3* halfExtents, const float* mass,
                                               glm::vec3 boxOffset)
    : SceneObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue)
{
    physicsObject = std::make_shared<Physics::PhysicsObject>();
    physicsObject->body = world.addRigidBody(position, halfExtents, mass, PhysicsShape::Box, boxOffset);
    // Bullet puts resting bodies to sleep; this state prevents it, and the force variant sets it
    // whatever state the body is in.
    physicsObject->body->forceActivationState(DISABLE_DEACTIVATION);
    btTransform transform;
    physicsObject->body->getMotionState()->getWorldTransform(transform);
    // The height is dropped: a start at (3, 1, -4) gives the nav origin (3, -4).
    setNavOrigin(glm::vec2(static_cast<float>(transform.getOrigin().x()), static_cast<float>(transform.getOrigin().z())));
}
