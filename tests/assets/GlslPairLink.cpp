#include "GlslPairLink.h"

#include <memory>
#include <mutex>

#include <glslang/Include/glslang_c_interface.h>

#include "KstGlslCompiler.h"

namespace {

using ShaderHandle = std::unique_ptr<glslang_shader_t, decltype(&glslang_shader_delete)>;
using ProgramHandle = std::unique_ptr<glslang_program_t, decltype(&glslang_program_delete)>;

std::string shaderLogs(glslang_shader_t* shader, const std::string& what)
{
    return what + " failed\nLog[" + glslang_shader_get_info_log(shader) + "]\nDebug-Log[" +
           glslang_shader_get_info_debug_log(shader) + "]";
}

// Preprocesses and parses one stage as the framework does; null with the log on failure.
ShaderHandle parseStage(glslang_stage_t stage, const std::string& source, const char* stageName, std::string& log)
{
    const glslang_input_t input = glslangInputFor(source, stage);
    ShaderHandle shader(glslang_shader_create(&input), &glslang_shader_delete);
    if (!glslang_shader_preprocess(shader.get(), &input)) {
        log = shaderLogs(shader.get(), std::string(stageName) + " preprocess");
        return ShaderHandle(nullptr, &glslang_shader_delete);
    }
    if (!glslang_shader_parse(shader.get(), &input)) {
        log = shaderLogs(shader.get(), std::string(stageName) + " parse");
        return ShaderHandle(nullptr, &glslang_shader_delete);
    }
    return shader;
}

} // namespace

void initializeGlslangForTests()
{
    static std::once_flag once;
    std::call_once(once, [] { glslang_initialize_process(); });
}

GlslLinkResult linkGlslPair(const std::string& vertexSource, const std::string& fragmentSource)
{
    initializeGlslangForTests();
    GlslLinkResult result;
    const ShaderHandle vertex = parseStage(GLSLANG_STAGE_VERTEX, vertexSource, "vertex", result.log);
    if (!vertex) {
        return result;
    }
    const ShaderHandle fragment = parseStage(GLSLANG_STAGE_FRAGMENT, fragmentSource, "fragment", result.log);
    if (!fragment) {
        return result;
    }
    // Declared after the shaders, the program is deleted first.
    const ProgramHandle program(glslang_program_create(), &glslang_program_delete);
    glslang_program_add_shader(program.get(), vertex.get());
    glslang_program_add_shader(program.get(), fragment.get());
    if (!glslang_program_link(program.get(), glslangLinkMessages)) {
        result.log = std::string("link failed\nLog[") + glslang_program_get_info_log(program.get()) + "]\nDebug-Log[" +
                     glslang_program_get_info_debug_log(program.get()) + "]";
        return result;
    }
    result.succeeded = true;
    return result;
}
