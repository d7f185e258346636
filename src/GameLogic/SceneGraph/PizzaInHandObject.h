#pragma once
// The pizza the player carries: follows the camera, two units ahead and one to the left and down, at half size.
// The rules show it while a pizza is carried; it is drawn into the shadow map either way.
#include "GameLogic/SceneGraph/PizzaObject.h"

class PizzaInHandObject : public PizzaObject {
public:
    // `camera` is the player's, held without ownership. Raises "Failed to load pizza.obj" when the mesh does not load.
    PizzaInHandObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                      VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
                      VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                      PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap,
                      Student::CameraForGLFW& camera);

    // Placed whether or not it is shown.
    void update(const FrameTime* time) override;
    // The pizza's materials with the normal pipeline while shown.
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;

    Student::CameraForGLFW& camera;
    bool shown = true;
};
