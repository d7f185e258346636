#pragma once
// GLSL to SPIR-V through glslang's C interface: client Vulkan 1.1, target SPIR-V 1.3, default version 100.
// The process-wide glslang state is set up by kstInitFramework and released by kstDestroyFramework.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glslang/Include/glslang_c_interface.h>
#include <vulkan/vulkan.h>

namespace kst {

// Each Vulkan stage bit to the glslang stage of the same kind; any other value gives the vertex stage.
glslang_stage_t glslangStageFor(VkShaderStageFlagBits stage);

// glslang's standard default resource limits, filled on the first call (once per run).
const glslang_resource_t* makeDefaultGlslangResource();

// The compile settings of one stage, those above with no profile, default messages and the default resource
// limits. The input points into glsl, which must outlive it.
glslang_input_t glslangInputFor(const std::string& glsl, glslang_stage_t stage);

// The messages of the link step.
constexpr int glslangLinkMessages = GLSLANG_MSG_SPV_RULES_BIT | GLSLANG_MSG_VULKAN_RULES_BIT;

using GlslangShader = std::unique_ptr<glslang_shader_t, decltype(&glslang_shader_delete)>;

// One stage preprocessed and parsed with the settings above; null once the failure report is printed.
GlslangShader parseGlsl(const std::string& glsl, const std::string& displayName, glslang_stage_t stage);

// The SPIR-V words of one shader, empty when a step failed; the failure report names the shader by
// displayName and goes to standard output.
std::vector<uint32_t> compileGlslToSpirv(const std::string& glsl, const std::string& displayName,
                                         glslang_stage_t stage);

} // namespace kst
