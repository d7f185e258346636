#pragma once
// The robot's head: turns to and fro about its y axis, in the robot's scaled frame.
#include "GameLogic/SceneGraph/SceneObject.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"

class RobotHeadObject : public SceneObject {
public:
    // Raises "Failed to load cube_triangl_mod.obj" when the mesh does not load.
    RobotHeadObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                    VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
                    VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                    PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap);

    // local = translate(0, 0.1, 0) x rotate(sin(total)) about y; world = parent's world x local.
    void update(const FrameTime* time) override;
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;
};
