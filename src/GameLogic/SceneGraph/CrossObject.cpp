/*
 * Puts one small quad on the screen through the hud pipeline. The constructor uploads the quad and
 * fills a single descriptor set, updateCameraUniforms writes the screen uniforms, and render draws
 * the quad with that set. The light and shadow overrides are empty, so the quad takes no light
 * data and adds nothing to the shadow map.
 */
#include "GameLogic/SceneGraph/CrossObject.h"

#include "GameLogic/SceneGraph/ScreenQuad.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"
#include "descriptorSetHandling/DescriptorSets.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"

CrossObject::CrossObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                         VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, ShadowMap& shadowMap)
    : SceneObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue)
{
    geometryBuffers = createAndUploadIntoGpuMemory(screenQuad(0.2f));
    uniformBuffer = createUniformBuffer();
    descriptorSet = allocateDescriptorSet(device, descriptorPool, descriptorSetLayout);
    // The set refers to the buffer by its handle, so the uniform buffer has to be created before
    // this write.
    writeUniformBufferDescriptor(device, descriptorSet, uniformBuffer);
    worldMatrix = glm::mat4(1.0f);
    localMatrix = glm::mat4(1.0f);
    // The hud shaders need no image for the cross: every image binding holds the shadow map.
    writeImageAtBindings(device, descriptorSet, shadowMap.depthImageView, shadowMap.sampler, colorTextureBinding,
                         shadowMapBinding, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
}

void CrossObject::updateCameraUniforms(Student::CameraForGLFW*, const glm::vec4* screenSize, const FrameTime*)
{
    // The final 1 is the crosshair flag; HudObject passes 0 here and is drawn with the same kind
    // of pipeline.
    writeScreenUniforms(glm::mat4(1.0f), glm::mat4(1.0f), screenSize, 1);
}

void CrossObject::updateLightUniforms(ShadowMap, SpotLight) {}

void CrossObject::render(VkCommandBuffer, VkPipeline hudPipeline, VkPipeline, VkPipeline, VkPipeline,
                         const FrameTime*)
{
    drawGeometry(hudPipeline, geometryBuffers, descriptorSet, 1);
}

void CrossObject::renderShadow(ShadowMap*, SpotLight*) {}
