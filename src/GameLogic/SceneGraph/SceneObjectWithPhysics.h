#pragma once
// A drawable object with a rigid box body; the body belongs to the physics world and outlives the object.
#include "GameLogic/SceneGraph/SceneObject.h"

class PhysicsWorld;

class SceneObjectWithPhysics : public SceneObject {
public:
    // halfExtents are the box's half extents; mass 0 gives a static body. The nav origin is the body's start.
    // boxOffset places the box within the body (see PhysicsWorld::addRigidBody).
    SceneObjectWithPhysics(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                           VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& world,
                           const glm::vec3* position, const glm::vec3* halfExtents, const float* mass,
                           glm::vec3 boxOffset = glm::vec3(0.0f));

    glm::vec3 hitBox{1.0f, 1.0f, 1.0f}; // half sizes the gun tests a robot against
};
