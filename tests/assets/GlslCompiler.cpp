/*
 * Turns GLSL text into SPIR-V, or links a vertex and a fragment shader to see whether they fit
 * together. Both entry points parse each stage through the same helper, add the shaders to a
 * program and link it with the same message flags. The first step that fails ends the work and
 * leaves its report in the log. Shader and program handles free their glslang objects on every
 * return path.
 */
#include "GlslCompiler.h"

#include <memory>
#include <mutex>

#include <glslang/Public/resource_limits_c.h>

namespace {

// These flags apply at the link; the parsing step passes glslang's default messages instead.
constexpr int linkMessages = GLSLANG_MSG_SPV_RULES_BIT | GLSLANG_MSG_VULKAN_RULES_BIT;

void initializeGlslangOnce()
{
    // glslang needs its process-wide set-up before any shader is created. The flag makes it happen
    // once, even when several threads compile.
    static std::once_flag once;
    std::call_once(once, [] { glslang_initialize_process(); });
}

using ShaderHandle = std::unique_ptr<glslang_shader_t, decltype(&glslang_shader_delete)>;
using ProgramHandle = std::unique_ptr<glslang_program_t, decltype(&glslang_program_delete)>;

// The logs belong to the shader, so they are copied into a string while it is still alive.
std::string shaderLogs(glslang_shader_t* shader, const char* step)
{
    return std::string(step) + " failed\nLog[" + glslang_shader_get_info_log(shader) + "]\nDebug-Log[" +
           glslang_shader_get_info_debug_log(shader) + "]";
}

// Preprocesses and parses one stage; on failure the log says which step failed.
ShaderHandle parseStage(glslang_stage_t stage, const std::string& source, std::string& log)
{
    initializeGlslangOnce();
    glslang_input_t input{};
    input.language = GLSLANG_SOURCE_GLSL;
    input.stage = stage;
    input.client = GLSLANG_CLIENT_VULKAN;
    input.client_version = GLSLANG_TARGET_VULKAN_1_1;
    input.target_language = GLSLANG_TARGET_SPV;
    input.target_language_version = GLSLANG_TARGET_SPV_1_3;
    // The input borrows the text, so source must stay unchanged until the parse below is done.
    input.code = source.c_str();
    // Used for a source without a #version line; the zeroed input leaves forcing off, so a
    // source's own #version wins.
    input.default_version = 100;
    input.default_profile = GLSLANG_NO_PROFILE;
    input.messages = GLSLANG_MSG_DEFAULT_BIT;
    input.resource = glslang_default_resource();

    ShaderHandle shader(glslang_shader_create(&input), &glslang_shader_delete);
    // Preprocessing must come first, because the parse works on the text it leaves in the shader.
    if (!glslang_shader_preprocess(shader.get(), &input)) {
        log = shaderLogs(shader.get(), "preprocess");
        // The deleter is a function pointer, so even an empty handle has to be given one.
        return ShaderHandle(nullptr, &glslang_shader_delete);
    }
    if (!glslang_shader_parse(shader.get(), &input)) {
        log = shaderLogs(shader.get(), "parse");
        return ShaderHandle(nullptr, &glslang_shader_delete);
    }
    return shader;
}

std::string programLogs(glslang_program_t* program)
{
    return std::string("link failed\nLog[") + glslang_program_get_info_log(program) + "]\nDebug-Log[" +
           glslang_program_get_info_debug_log(program) + "]";
}

} // namespace

GlslCompilation compileGlslStage(glslang_stage_t stage, const std::string& source)
{
    GlslCompilation result;
    ShaderHandle shader = parseStage(stage, source, result.log);
    if (!shader) {
        return result;
    }
    // Declared after the shader and therefore destroyed before it: the program refers to the
    // shader without owning it.
    ProgramHandle program(glslang_program_create(), &glslang_program_delete);
    glslang_program_add_shader(program.get(), shader.get());
    if (!glslang_program_link(program.get(), linkMessages)) {
        result.log = programLogs(program.get());
        return result;
    }
    glslang_program_SPIRV_generate(program.get(), stage);
    // Messages can come with usable output too, so a filled log alone does not mean failure;
    // succeeded decides.
    if (const char* messages = glslang_program_SPIRV_get_messages(program.get())) {
        result.log = messages;
    }
    const unsigned int* words = glslang_program_SPIRV_get_ptr(program.get());
    // The size counts 32-bit words, not bytes. The words belong to the program, so they are copied
    // before it is destroyed.
    result.spirv.assign(words, words + glslang_program_SPIRV_get_size(program.get()));
    result.succeeded = !result.spirv.empty();
    return result;
}

GlslCompilation linkGlslPair(const std::string& vertexSource, const std::string& fragmentSource)
{
    GlslCompilation result;
    ShaderHandle vertex = parseStage(GLSLANG_STAGE_VERTEX, vertexSource, result.log);
    if (!vertex) {
        // Both stages can fail with the same wording, so the prefix tells which one it was. The
        // fragment shader is not parsed once the vertex shader has failed.
        result.log = "vertex shader: " + result.log;
        return result;
    }
    ShaderHandle fragment = parseStage(GLSLANG_STAGE_FRAGMENT, fragmentSource, result.log);
    if (!fragment) {
        result.log = "fragment shader: " + result.log;
        return result;
    }
    ProgramHandle program(glslang_program_create(), &glslang_program_delete);
    glslang_program_add_shader(program.get(), vertex.get());
    glslang_program_add_shader(program.get(), fragment.get());
    if (!glslang_program_link(program.get(), linkMessages)) {
        result.log = programLogs(program.get());
        return result;
    }
    // No SPIR-V is generated for a pair, so spirv stays empty even on success.
    result.succeeded = true;
    return result;
}
