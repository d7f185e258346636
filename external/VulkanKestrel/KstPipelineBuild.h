#pragma once
// Building one graphics pipeline from its description; used by kstCreateGraphicsPipeline and hot reload.
#include <string>

#include <vulkan/vulkan.h>

#include "KstSpirvReflection.h"
#include "VulkanKestrel.h"

namespace kst {

// At start-up a shader file that cannot be opened ends the run; during a reload it only fails that rebuild.
enum class UnreadableShaderFile { IsFatal, FailsTheBuild };

// One stage as compiled: the create info, whose module is null when the shader could not be read or did not
// compile; what the SPIR-V words glslang produced show to the pipeline; the name the reports give the shader.
struct ShaderStage {
    VkPipelineShaderStageCreateInfo info;
    SpirvReflection reflection;
    std::string name;
};

// The new pipeline with its layouts entered in pipelineLayouts, or null when a shader did not compile or the
// stages do not fit the layout or each other (each problem has its ERROR line then).
VkPipeline createGraphicsPipelineInternal(const KstGraphicsPipelineConfig& config, bool sourcesInMemory,
                                          UnreadableShaderFile unreadableFile);

// A stage whose module is null when the file could not be read (FailsTheBuild) or did not compile. Only a
// regular file is read: anything else counts as a file that cannot be opened.
ShaderStage loadShaderModuleFromFile(const std::string& path, VkShaderStageFlagBits stage,
                                     UnreadableShaderFile unreadableFile);

// A stage whose module is null when the text did not compile.
ShaderStage createShaderStageFromGlsl(const std::string& glsl, const std::string& displayName,
                                      VkShaderStageFlagBits stage);

} // namespace kst
