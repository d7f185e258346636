#pragma once
// The parked scooter: a static obstacle drawn with the specular pipeline; the pile's pizzas ride on it as its
// children and are drawn and shadowed with it.
#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"

class ScooterObject : public SceneObjectWithPhysics {
public:
    // position and size: the box body's origin and half extents. One set for the whole mesh, whatever its
    // materials say: colour, metallic and normal map each with its sampler.
    ScooterObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                  VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& physicsWorld,
                  const glm::vec3& position, const glm::vec3& size, VkSampler colorSampler, VkSampler metallicSampler,
                  VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                  PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap, const float& mass = 0);

    // Itself with the specular pipeline, then its children.
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;
};
