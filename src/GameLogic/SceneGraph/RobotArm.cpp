/*
 * Builds a robot arm and swings it by the frame clock. The constructor loads the mesh and picks
 * the pivot once from the side's name; update then rebuilds the local matrix from that pivot and
 * the total time, so no swing angle is stored between frames.
 */
#include "GameLogic/SceneGraph/RobotArm.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/SceneGraph/RobotPartRecipe.h"

namespace {

// The arms' offsets along the robot's x axis, where the body's shoulders are in the mesh.
glm::vec3 pivotOfSide(const std::string& side)
{
    // The comparison is exact: "Left" matches neither name and ends at the zero offset without an
    // error.
    if (side == "left")
        return glm::vec3(0.1f, 0.0f, 0.0f);
    if (side == "right")
        return glm::vec3(2.3f, 0.0f, 0.0f);
    return glm::vec3(0.0f);
}

} // namespace

RobotArm::RobotArm(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                   VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, const std::string& side,
                   VkSampler colorSampler, VkSampler normalSampler, VkCommandPool commandPool,
                   bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap)
    : SceneObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue)
{
    buildTexturedObject(*this,
                        robotPartRecipe("arm.obj", "Failed to load ronbotARM.obj", 64.0f, colorSampler, normalSampler),
                        {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
    pivot = pivotOfSide(side);
}

void RobotArm::update(const FrameTime* time)
{
    // The swing is applied before the shift, so the arm turns about its own origin. The absolute
    // value keeps it on one side and repeats it every pi seconds: a total of 1.57 gives -0.5
    // radian, 3.14 gives about 0.
    localMatrix = glm::translate(glm::mat4(1.0f), pivot) *
                  glm::rotate(glm::mat4(1.0f), std::fabs(std::sin(time->total)) * -0.5f, glm::vec3(1.0f, 0.0f, 0.0f));
    // Must precede updateChildren, since children multiply by this matrix. It is current because
    // RobotObject sets its own world matrix before updating the arms.
    worldMatrix = worldFromParent(localMatrix);
    updateChildren(time);
}

void RobotArm::render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                      VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time)
{
    drawMaterials(normalPipeline);
    renderChildren(commandBuffer, hudPipeline, specularPipeline, normalPipeline, normalHeightPipeline, time);
}
