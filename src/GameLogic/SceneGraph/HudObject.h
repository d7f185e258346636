#pragma once
// The pizza counter: a disc near the top right of the screen showing how many deliveries are left, "5" down to
// "1". The rules pick the image by storing one of descriptorSets in descriptorSet.
#include "GameLogic/SceneGraph/ScreenImageObject.h"

struct TextureUploadContext;

class HudObject : public ScreenImageObject {
public:
    // screenSize: the window's width and height. The shadow map is not used. Images "assets/textures/1pizza.jpg"
    // to "5pizza.jpg" at indices 0 to 4; the "5" is shown first.
    HudObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
              VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, ShadowMap* shadowMap, glm::vec2 screenSize,
              TextureUploadContext* uploadContext);

    // Identity matrices and the screen size; no forwarding.
    void updateCameraUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize,
                              const FrameTime* time) override;
    void updateLightUniforms(ShadowMap shadowMap, SpotLight light) override;
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;
    void renderShadow(ShadowMap* shadowMap, SpotLight* light) override;
};
