#pragma once
// The flying saucer: for its first seven seconds it flies along (-2, 1, 4) per second from where its mesh is baked
// (10 up), then hovers where it got to; it turns one radian per second about +y all the time.
#include "GameLogic/SceneGraph/SceneObject.h"

class SpaceshipObject : public SceneObject {
public:
    SpaceshipObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                    VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
                    VkSampler metallicSampler, VkSampler normalSampler, VkCommandPool commandPool,
                    bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap);

    // From time->total; the children are not updated.
    void update(const FrameTime* time) override;
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;

    bool arrived = false;
    glm::mat4 flightMatrix{1.0f}; // the last translation of the flight
};
