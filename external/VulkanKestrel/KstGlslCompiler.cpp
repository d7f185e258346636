/*
 * Turns GLSL text into SPIR-V 1.3 words for Vulkan 1.1 through glslang's C interface.
 * compileGlslToSpirv has parseGlsl preprocess and parse the text with the settings from
 * glslangInputFor, then links the one shader into a program and copies the generated words out. A
 * failed step prints its logs to standard output and gives back a null shader or an empty vector,
 * so callers have to test the result.
 */
#include "KstGlslCompiler.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>

#include <glslang/Public/resource_limits_c.h>

#include "KstLog.h"

namespace kst {

namespace {

// Static, because each glslang_input_t carries a pointer to it. It is filled on the first call of
// makeDefaultGlslangResource and should be reached through that function.
glslang_resource_t glslangResource;

using ProgramHandle = std::unique_ptr<glslang_program_t, decltype(&glslang_program_delete)>;

// The report of a failed step; the link step adds the program's logs, which say why a link failed.
void printShaderFailure(const char* step, glslang_shader_t* shader, glslang_program_t* program,
                        const std::string& displayName, glslang_stage_t stage)
{
    // The logs belong to the shader and the program, so this has to run before either is deleted.
    std::cout << "\nERROR:   Failed to " << step << " shader[" << displayName << "] of kind[" << to_string(stage) << "]"
              << "\n         Log[" << glslang_shader_get_info_log(shader) << "]"
              << "\n         Debug-Log[" << glslang_shader_get_info_debug_log(shader) << "]";
    if (program != nullptr)
        std::cout << "\n         Program-Log[" << glslang_program_get_info_log(program) << "]"
                  << "\n         Program-Debug-Log[" << glslang_program_get_info_debug_log(program) << "]";
    std::cout << std::endl;
}

} // namespace

// Expects a single stage bit. The names ending in NV are glslang's aliases for the same ray
// tracing, task and mesh stages.
glslang_stage_t glslangStageFor(VkShaderStageFlagBits stage)
{
    switch (stage) {
    case VK_SHADER_STAGE_VERTEX_BIT: return GLSLANG_STAGE_VERTEX;
    case VK_SHADER_STAGE_TESSELLATION_CONTROL_BIT: return GLSLANG_STAGE_TESSCONTROL;
    case VK_SHADER_STAGE_TESSELLATION_EVALUATION_BIT: return GLSLANG_STAGE_TESSEVALUATION;
    case VK_SHADER_STAGE_GEOMETRY_BIT: return GLSLANG_STAGE_GEOMETRY;
    case VK_SHADER_STAGE_FRAGMENT_BIT: return GLSLANG_STAGE_FRAGMENT;
    case VK_SHADER_STAGE_COMPUTE_BIT: return GLSLANG_STAGE_COMPUTE;
    case VK_SHADER_STAGE_RAYGEN_BIT_KHR: return GLSLANG_STAGE_RAYGEN_NV;
    case VK_SHADER_STAGE_INTERSECTION_BIT_KHR: return GLSLANG_STAGE_INTERSECT_NV;
    case VK_SHADER_STAGE_ANY_HIT_BIT_KHR: return GLSLANG_STAGE_ANYHIT_NV;
    case VK_SHADER_STAGE_CLOSEST_HIT_BIT_KHR: return GLSLANG_STAGE_CLOSESTHIT_NV;
    case VK_SHADER_STAGE_MISS_BIT_KHR: return GLSLANG_STAGE_MISS_NV;
    case VK_SHADER_STAGE_CALLABLE_BIT_KHR: return GLSLANG_STAGE_CALLABLE_NV;
    case VK_SHADER_STAGE_TASK_BIT_EXT: return GLSLANG_STAGE_TASK_NV;
    case VK_SHADER_STAGE_MESH_BIT_EXT: return GLSLANG_STAGE_MESH_NV;
    // Anything else, a combination of several bits included, is treated as a vertex shader.
    default: return GLSLANG_STAGE_VERTEX;
    }
}

const glslang_resource_t* makeDefaultGlslangResource()
{
    // Threads that arrive together fill the limits once, and the others wait until they are
    // complete.
    static std::once_flag filled;
    std::call_once(filled, [] { glslangResource = *glslang_default_resource(); });
    return &glslangResource;
}

// The result points into the given string without copying it, so the string must outlive the
// result and stay unchanged; a temporary would leave the pointer dangling.
glslang_input_t glslangInputFor(const std::string& glsl, glslang_stage_t stage)
{
    glslang_input_t input{};
    input.language = GLSLANG_SOURCE_GLSL;
    input.stage = stage;
    input.client = GLSLANG_CLIENT_VULKAN;
    input.client_version = GLSLANG_TARGET_VULKAN_1_1;
    input.target_language = GLSLANG_TARGET_SPV;
    input.target_language_version = GLSLANG_TARGET_SPV_1_3;
    input.code = glsl.c_str();
    // The default version applies only to text without a #version line. As it is not forced, a
    // version stated in the shader wins.
    input.default_version = 100;
    input.default_profile = GLSLANG_NO_PROFILE;
    input.force_default_version_and_profile = false;
    input.forward_compatible = false;
    input.messages = GLSLANG_MSG_DEFAULT_BIT;
    input.resource = makeDefaultGlslangResource();
    return input;
}

GlslangShader parseGlsl(const std::string& glsl, const std::string& displayName, glslang_stage_t stage)
{
    // The shader reads the text through input while it is preprocessed and parsed, not afterwards.
    const glslang_input_t input = glslangInputFor(glsl, stage);
    GlslangShader shader(glslang_shader_create(&input), &glslang_shader_delete);
    // Preprocessing has to come first, since the parser works on the text it produces.
    if (!glslang_shader_preprocess(shader.get(), &input)) {
        printShaderFailure("preprocess", shader.get(), nullptr, displayName, stage);
        // The failed shader is deleted on return; the null handle tells the caller that the report
        // has already been printed.
        return GlslangShader(nullptr, &glslang_shader_delete);
    }
    if (!glslang_shader_parse(shader.get(), &input)) {
        printShaderFailure("parse", shader.get(), nullptr, displayName, stage);
        return GlslangShader(nullptr, &glslang_shader_delete);
    }
    return shader;
}

std::vector<uint32_t> compileGlslToSpirv(const std::string& glsl, const std::string& displayName,
                                         glslang_stage_t stage)
{
    // Declared in this order, the program is deleted before the shader on every path.
    const GlslangShader shader = parseGlsl(glsl, displayName, stage);
    if (!shader)
        return {};

    const ProgramHandle program(glslang_program_create(), &glslang_program_delete);
    // The program refers to the shader without owning it, so the shader has to stay alive until
    // the program is gone.
    glslang_program_add_shader(program.get(), shader.get());
    // Even a single shader is linked, because the SPIR-V is generated from the linked program and
    // not from the shader.
    if (!glslang_program_link(program.get(), glslangLinkMessages)) {
        printShaderFailure("link", shader.get(), program.get(), displayName, stage);
        return {};
    }

    glslang_program_SPIRV_generate(program.get(), stage);
    // The pointer is null when there is nothing to report. Messages do not count as a failure, and
    // the words are still returned.
    if (const char* messages = glslang_program_SPIRV_get_messages(program.get())) {
        // Printed through "%s" so that a percent sign in a message is not taken for a format
        // directive.
        std::printf("%s", messages);
        std::cout << "\nINFO:    Got messages for shader[" << displayName << " of kind[" << to_string(stage) << "]"
                  << "\n         Message[" << messages << "]" << std::endl;
    }

    // The words belong to the program, which is deleted on return, so they are copied. The size
    // counts 32-bit words and not bytes, which makes words + size the end of the range.
    const unsigned int* words = glslang_program_SPIRV_get_ptr(program.get());
    return std::vector<uint32_t>(words, words + glslang_program_SPIRV_get_size(program.get()));
}

} // namespace kst
