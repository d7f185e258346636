/*
 * Builds the scene's pipelines from one shared configuration in which only the shader pair
 * differs. The common vertex streams and descriptor layout let objects be drawn by different
 * pipelines without a layout of their own.
 */
#include "GameLogic/Run/GamePipelines.h"

#include <string>

#include <GLFW/glfw3.h>

#include "PathUtils/PathUtils.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"
#include "geometry/VertexStreamLayout.h"
#include "VulkanKestrel.h"

namespace {

// The name selects both stages: "hud" gives "assets/shaders_vk/hud.vert" and
// "assets/shaders_vk/hud.frag".
VkPipeline createScenePipeline(const std::string& shaderName)
{
    const std::string vertexPath = findShaderFilePath("assets/shaders_vk/" + shaderName + ".vert");
    const std::string fragmentPath = findShaderFilePath("assets/shaders_vk/" + shaderName + ".frag");

    KstGraphicsPipelineConfig config;
    // The config holds bare pointers into these strings, so they are kept in named locals that
    // live past the creation call.
    config.vertexShaderPath = vertexPath.c_str();
    config.fragmentShaderPath = fragmentPath.c_str();
    config.vertexInputBindings = sharedVertexInputBindings();
    config.vertexInputAttributes = sharedVertexInputAttributes();
    config.polygonMode = VK_POLYGON_MODE_FILL;
    // Both sides of a triangle are drawn, so the winding order of the meshes does not matter.
    config.cullMode = VK_CULL_MODE_NONE;
    config.descriptorSetLayoutBindings = sharedDescriptorSetLayoutBindings();
    config.enableAlphaBlending = false;
    return kstCreateGraphicsPipeline(config, false);
}

} // namespace

GamePipelines createGamePipelines()
{
    GamePipelines pipelines;
    pipelines.hudPipeline = createScenePipeline("hud");
    pipelines.normalPipeline = createScenePipeline("normal");
    pipelines.normalHeightPipeline = createScenePipeline("normal_height");
    pipelines.specularPipeline = createScenePipeline("specular");
    return pipelines;
}

void enableGamePipelineHotReload(GLFWwindow* window)
{
    kstEnablePipelineHotReloading(window, GLFW_KEY_F5, 0);
}

// The device must have finished all work that uses these pipelines; runGame waits for it to go
// idle before shutting down.
void destroyGamePipelines(const GamePipelines& pipelines)
{
    kstDestroyGraphicsPipeline(pipelines.hudPipeline);
    kstDestroyGraphicsPipeline(pipelines.specularPipeline);
    kstDestroyGraphicsPipeline(pipelines.normalPipeline);
    kstDestroyGraphicsPipeline(pipelines.normalHeightPipeline);
}
