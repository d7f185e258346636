#pragma once
// One of the robot's arms: swings between 0 and -0.5 radian about its x axis, in the robot's scaled frame.
#include <string>

#include "GameLogic/SceneGraph/SceneObject.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"

class RobotArm : public SceneObject {
public:
    // side "left" or "right" places the pivot; any other side keeps it at the robot's origin.
    // Raises "Failed to load ronbotARM.obj" when the mesh does not load.
    RobotArm(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
             VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, const std::string& side,
             VkSampler colorSampler, VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
             PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap);

    // local = translate(pivot) x rotate(|sin(total)| x -0.5) about x; world = parent's world x local.
    void update(const FrameTime* time) override;
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;

    glm::vec3 pivot{0.0f}; // the arm's offset from the robot before its swing
};
