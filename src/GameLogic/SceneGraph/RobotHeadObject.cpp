/*
 * Builds the robot's head and turns it by the frame clock. The angle comes straight from the total
 * time, so the motion needs no stored state and a given time gives the same pose. Both update and
 * render deal with the head first and then pass the call to its children.
 */
#include "GameLogic/SceneGraph/RobotHeadObject.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/SceneGraph/RobotPartRecipe.h"

RobotHeadObject::RobotHeadObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                                 VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
                                 VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                                 PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap)
    : SceneObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue)
{
    buildTexturedObject(*this,
                        robotPartRecipe("head.obj", "Failed to load cube_triangl_mod.obj", 32.0f, colorSampler,
                                        normalSampler),
                        {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
    uniforms.objectColor = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
}

void RobotHeadObject::update(const FrameTime* time)
{
    // The head turns about its own y axis and is then raised. The sine is used as radians, so the
    // turn stays within 1 radian (about 57 degrees) either way and repeats every 6.28 seconds. The
    // 0.1 is in the parent's frame: under the robot's half scale it is 0.05 in the world.
    localMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.1f, 0.0f)) *
                  glm::rotate(glm::mat4(1.0f), std::sin(time->total), glm::vec3(0.0f, 1.0f, 0.0f));
    // Set before the children are updated, because they read it through worldFromParent.
    worldMatrix = worldFromParent(localMatrix);
    updateChildren(time);
}

void RobotHeadObject::render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                             VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time)
{
    drawMaterials(normalPipeline);
    renderChildren(commandBuffer, hudPipeline, specularPipeline, normalPipeline, normalHeightPipeline, time);
}
