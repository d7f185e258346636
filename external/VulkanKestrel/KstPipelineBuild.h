#pragma once
// Building one graphics pipeline from its description; used by kstCreateGraphicsPipeline and hot reload.
#include <string>

#include <vulkan/vulkan.h>

#include "VulkanKestrel.h"

namespace kst {

// At start-up a shader file that cannot be opened ends the run; during a reload it only fails that rebuild.
enum class UnreadableShaderFile { IsFatal, FailsTheBuild };

// The new pipeline with its layouts entered in pipelineLayouts, or null when a shader did not compile.
VkPipeline createGraphicsPipelineInternal(const KstGraphicsPipelineConfig& config, bool sourcesInMemory,
                                          UnreadableShaderFile unreadableFile);

// A stage whose module is null when the file could not be read (FailsTheBuild) or did not compile.
VkPipelineShaderStageCreateInfo loadShaderModuleFromFile(const std::string& path, VkShaderStageFlagBits stage,
                                                         UnreadableShaderFile unreadableFile);

// A stage whose module is null when the text did not compile.
VkPipelineShaderStageCreateInfo createShaderStageFromGlsl(const std::string& glsl, const std::string& displayName,
                                                          VkShaderStageFlagBits stage);

} // namespace kst
