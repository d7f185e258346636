#pragma once
// A rock on the street, a static obstacle.
#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"

class RockObject : public SceneObjectWithPhysics {
public:
    // position and size: the box body's origin and half extents; placement is baked into the mesh.
    RockObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
               VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& physicsWorld,
               const glm::vec3& position, const glm::vec3& size, VkSampler colorSampler, VkSampler normalSampler,
               VkCommandPool commandPool, bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2,
               glm::mat4 placement, ShadowMap& shadowMap, const float& mass = 0);

    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;
};
