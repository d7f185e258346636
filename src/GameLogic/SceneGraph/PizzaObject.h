/*
 * Gives the carried pizza and the pizzas of the pile their common mesh, materials and drawing.
 */
#pragma once
// One pizza: a textured object without a body, drawn with the normal pipeline.
#include "GameLogic/SceneGraph/SceneObject.h"

class PizzaObject : public SceneObject {
public:
    PizzaObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
                VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap);

    // Uses normalPipeline alone and ignores the other arguments; an override may be handed any of
    // them, so the signature has to stay that of SceneNode.
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;
};
