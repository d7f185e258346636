/*
 * Checks that a vertex and a fragment shader link into one program, using the framework's own
 * parser and link flags. The glslang set-up runs first, then each stage is parsed, and the link
 * follows only when both parsed. The result holds a verdict and a log, not SPIR-V.
 */
#include "GlslPairLink.h"

#include <memory>
#include <mutex>

#include <glslang/Include/glslang_c_interface.h>

#include "KstGlslCompiler.h"

namespace {

using ProgramHandle = std::unique_ptr<glslang_program_t, decltype(&glslang_program_delete)>;

} // namespace

void initializeGlslangForTests()
{
    // The flag lives as long as the process, so repeated calls, also from several threads, set
    // glslang up once.
    static std::once_flag once;
    std::call_once(once, [] { glslang_initialize_process(); });
}

GlslLinkResult linkGlslPair(const std::string& vertexSource, const std::string& fragmentSource)
{
    initializeGlslangForTests();
    GlslLinkResult result;
    const kst::GlslangShader vertex = kst::parseGlsl(vertexSource, "vertex", GLSLANG_STAGE_VERTEX);
    // A failed vertex stage skips the fragment parse; the empty handle carries the same deleter
    // type, so both branches yield one type.
    const kst::GlslangShader fragment = vertex ? kst::parseGlsl(fragmentSource, "fragment", GLSLANG_STAGE_FRAGMENT)
                                               : kst::GlslangShader(nullptr, &glslang_shader_delete);
    if (!vertex || !fragment) {
        result.log = "a stage did not parse (its report is on standard output)";
        return result;
    }
    // Declared after the shaders, the program is deleted first.
    const ProgramHandle program(glslang_program_create(), &glslang_program_delete);
    glslang_program_add_shader(program.get(), vertex.get());
    glslang_program_add_shader(program.get(), fragment.get());
    if (!glslang_program_link(program.get(), kst::glslangLinkMessages)) {
        // The logs belong to the program, so they are copied into the result before it is deleted
        // on return.
        result.log = std::string("link failed\nLog[") + glslang_program_get_info_log(program.get()) + "]\nDebug-Log[" +
                     glslang_program_get_info_debug_log(program.get()) + "]";
        return result;
    }
    result.succeeded = true;
    return result;
}
