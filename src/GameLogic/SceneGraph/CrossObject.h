#pragma once
// The crosshair: a small quad in screen space drawn with the hud pipeline, whose shaders draw the cross when the
// block's crosshair flag is 1.
#include "GameLogic/SceneGraph/SceneObject.h"

class CrossObject : public SceneObject {
public:
    CrossObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, ShadowMap& shadowMap);

    // Identity model and model-view-projection matrices, the screen size and crosshair flag 1; no forwarding.
    void updateCameraUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize,
                              const FrameTime* time) override;
    void updateLightUniforms(ShadowMap shadowMap, SpotLight light) override;
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;
    void renderShadow(ShadowMap* shadowMap, SpotLight* light) override;
};
