#pragma once
// Checks that keep shaders the driver cannot take away from it: SPIR-V read from a file, and stages that
// compiled but do not fit their pipeline's layout or each other. Each problem is a sentence that names the
// shader, for a log line.
#include <string>
#include <vector>

#include <vulkan/vulkan.h>

#include "KstSpirvReflection.h"

namespace kst {

// Words read from a file: valid SPIR-V for Vulkan 1.1 (the SPIRV-Tools validator) holding a vertex shader with
// the entry point "main". Empty when they are, else what is wrong, worded to follow the file's name
// ("is not valid SPIR-V for Vulkan 1.1: ...").
std::string vertexSpirvProblem(const std::vector<uint32_t>& words);

// The descriptors the stage's code reads against a pipeline layout of one descriptor set (set 0) with these
// bindings and no push constants: each lies in the layout with a matching type, enough descriptors and this
// stage among the binding's stages.
std::vector<std::string> layoutProblems(const SpirvReflection& shader, const std::string& shaderName,
                                        VkShaderStageFlagBits stage,
                                        const std::vector<VkDescriptorSetLayoutBinding>& layout);

// Every input of the fragment stage is written by the vertex stage, at its location and with its type.
std::vector<std::string> stageInterfaceProblems(const SpirvReflection& vertex, const std::string& vertexName,
                                                const SpirvReflection& fragment, const std::string& fragmentName);

} // namespace kst
