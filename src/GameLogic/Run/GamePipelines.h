#pragma once
// The four graphics pipelines of the street scene, built from the GLSL files in "assets/shaders_vk/".
#include <vulkan/vulkan.h>

struct GLFWwindow;

struct GamePipelines {
    VkPipeline hudPipeline = VK_NULL_HANDLE;
    VkPipeline normalPipeline = VK_NULL_HANDLE;
    VkPipeline normalHeightPipeline = VK_NULL_HANDLE;
    VkPipeline specularPipeline = VK_NULL_HANDLE;
};

// hud, normal, normal_height, specular, in this order; a missing or broken shader file ends the run.
GamePipelines createGamePipelines();

// Releasing F5 without modifiers rebuilds the pipelines from their files.
void enableGamePipelineHotReload(GLFWwindow* window);

// In the shut-down order: hud, specular, normal, normal_height.
void destroyGamePipelines(const GamePipelines& pipelines);
