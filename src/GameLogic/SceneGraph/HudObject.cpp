/*
 * Shows one of five images on a disc in screen space. All of them are loaded during construction,
 * and render draws with the set that descriptorSet holds at that moment, so switching the picture
 * is a plain handle assignment without an upload.
 */
#include "GameLogic/SceneGraph/HudObject.h"

#include <string>

#include "GameLogic/SceneGraph/TexturedConstruction.h"

HudObject::HudObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                     VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, ShadowMap*, glm::vec2 screenSize,
                     TextureUploadContext* uploadContext)
    : ScreenImageObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue)
{
    // The aspect ratio, about 1.78 for 1600 by 900, is fixed into the geometry here and is not
    // recomputed by the per-frame methods.
    geometryBuffers = createAndUploadIntoGpuMemory(
        createCircleGeometry(screenSize.x / screenSize.y, glm::vec3(0.75f, -0.9f, 0.0f), 0.2f, 60));
    uniformBuffer = createUniformBuffer();
    std::vector<std::string> images;
    for (int pizzas = 1; pizzas <= 5; ++pizzas)
        images.push_back("assets/textures/" + std::to_string(pizzas) + "pizza.jpg");
    addImages(*uploadContext, images);
    // Valid only after addImages; index 4 belongs to the fifth path pushed, 5pizza.jpg.
    descriptorSet = descriptorSets[4];
}

void HudObject::updateCameraUniforms(Student::CameraForGLFW*, const glm::vec4* screenSize, const FrameTime*)
{
    writeScreenUniforms(glm::mat4(1.0f), glm::mat4(1.0f), screenSize, 0);
}

void HudObject::updateLightUniforms(ShadowMap, SpotLight) {}

void HudObject::render(VkCommandBuffer, VkPipeline hudPipeline, VkPipeline, VkPipeline, VkPipeline, const FrameTime*)
{
    drawGeometry(hudPipeline, geometryBuffers, descriptorSet, 1);
}

void HudObject::renderShadow(ShadowMap*, SpotLight*) {}
