#pragma once
// What the frame cycle and the tear-down need from the pipeline module (not part of the public API).
#include <vulkan/vulkan.h>

namespace kst {

// The pipeline standing now for a handle that kstCreateGraphicsPipeline returned; the handle itself when
// it was never rebuilt or the framework does not know it.
VkPipeline resolveCurrentPipeline(VkPipeline pipeline);

// The layout kept for a pipeline the framework built (pass a resolved handle); null when it has none.
VkPipelineLayout findPipelineLayout(VkPipeline pipeline);

// Start of every frame, before frameCounter advances: destroys the replaced pipelines stamped below frameCounter.
void retireStalePipelines();

// Tear-down, device idle, before destroyAllPipelineLayouts: destroys every pipeline still waiting there.
void destroyDeferredPipelines();

// Tear-down: empties pipelineLayouts, destroying each pipeline layout and its descriptor set layout.
void destroyAllPipelineLayouts();

} // namespace kst

// kstHandlePendingHotReload is public (VulkanKestrel.h): the game's loops call it right after glfwPollEvents.
