/*
 * Holds a pizza in front of the camera by rebuilding its world matrix on every update, and draws
 * it only while shown is set. Construction and the drawing itself are left to PizzaObject.
 */
#include "GameLogic/SceneGraph/PizzaInHandObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/Player/CameraForGLFW.h"
#include "GameLogic/SceneGraph/ViewAxes.h"

PizzaInHandObject::PizzaInHandObject(VkDevice device, VkPhysicalDevice physicalDevice,
                                     VkDescriptorPool descriptorPool, VkDescriptorSetLayout descriptorSetLayout,
                                     VkQueue queue, VkSampler colorSampler, VkSampler normalSampler,
                                     VkCommandPool commandPool, bool useSynchronization2,
                                     PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap,
                                     Student::CameraForGLFW& camera)
    : PizzaObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, colorSampler, normalSampler,
                  commandPool, useSynchronization2, cmdPipelineBarrier2, shadowMap),
      camera(camera)
{
}

void PizzaInHandObject::update(const FrameTime* time)
{
    const ViewAxes axes = viewAxesOf(camera);
    // For a camera at (0, 2, 5) looking along -z with +y up, this gives (-1, 1, 3): two units
    // ahead, one left and one down.
    const glm::vec3 pizzaPosition = camera.position + 2.0f * axes.ahead - axes.right - axes.up;
    // Read from the right: the mesh is halved about its own origin, turned to the camera and then
    // moved, so the scale does not shrink the offset.
    worldMatrix = glm::translate(glm::mat4(1.0f), pizzaPosition) * axes.basis() *
                  glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    updateChildren(time);
}

void PizzaInHandObject::render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                               VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time)
{
    // The test sits here and not in update, so the matrix follows the camera even while hidden.
    if (shown)
        PizzaObject::render(commandBuffer, hudPipeline, specularPipeline, normalPipeline, normalHeightPipeline, time);
}
