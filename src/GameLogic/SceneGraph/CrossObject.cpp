#include "GameLogic/SceneGraph/CrossObject.h"

#include "GameLogic/SceneGraph/ScreenQuad.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"
#include "descriptorSetHandling/DescriptorSets.h"

CrossObject::CrossObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                         VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, ShadowMap& shadowMap)
    : SceneObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue)
{
    geometryBuffers = createAndUploadIntoGpuMemory(screenQuad(0.2f));
    uniformBuffer = createUniformBuffer();
    descriptorSet = allocateDescriptorSet(device, descriptorPool, descriptorSetLayout);
    writeUniformBufferDescriptor(device, descriptorSet, uniformBuffer);
    worldMatrix = glm::mat4(1.0f);
    localMatrix = glm::mat4(1.0f);
    // The hud shaders need no image for the cross; binding 1 holds the shadow map, and so do bindings 2 to 4,
    // since lavapipe crashes on a bound set with an unwritten image binding.
    for (uint32_t binding = 1; binding <= 4; ++binding)
        writeImageDescriptor(device, descriptorSet, shadowMap.depthImageView, shadowMap.sampler, binding,
                             VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
}

void CrossObject::updateCameraUniforms(Student::CameraForGLFW*, const glm::vec4* screenSize, const FrameTime*)
{
    writeScreenUniforms(glm::mat4(1.0f), glm::mat4(1.0f), screenSize, 1);
}

void CrossObject::updateLightUniforms(ShadowMap, SpotLight) {}

void CrossObject::render(VkCommandBuffer, VkPipeline hudPipeline, VkPipeline, VkPipeline, VkPipeline,
                         const FrameTime*)
{
    drawGeometry(hudPipeline, geometryBuffers, descriptorSet, 1);
}

void CrossObject::renderShadow(ShadowMap*, SpotLight*) {}
