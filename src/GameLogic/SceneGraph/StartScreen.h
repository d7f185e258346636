#pragma once
// The full-screen images outside the play: loading, press Enter, won, lost. Not part of the scene: the entry point
// draws it alone, one frame at a time, with the image whose set it stores in descriptorSet.
#include "GameLogic/SceneGraph/ScreenImageObject.h"

struct TextureUploadContext;

class StartScreen : public ScreenImageObject {
public:
    // Images "assets/textures/screen0.png" to "screen3.png" at indices 0 to 3; the loading image is shown first.
    // The shadow map and the screen size are not used.
    StartScreen(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, ShadowMap* shadowMap, glm::vec2 screenSize,
                TextureUploadContext* uploadContext);

    // Identity matrices and the screen size into the uniform buffer; the camera is not used.
    virtual void updateScreenUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize);
    // One whole frame of the framework's cycle holding only the quad with the current image, presented.
    void renderSingleFrame(VkPipeline pipeline);
};
