/*
 * Turns GLSL, from a file or from memory, into a shader stage ready for a pipeline. File text is
 * read and handed to the same compile path as text in memory, which goes through SPIR-V to
 * reflection data and a module. Failure shows as a null module, and the caller must destroy a
 * module it receives.
 */
#include <optional>
#include <string>
#include <vector>

#include <vulkan/vulkan.hpp>

#include "KstGlslCompiler.h"
#include "KstLog.h"
#include "KstPipelineBuild.h"
#include "KstState.h"
#include "files/RegularFile.h"

namespace kst {

namespace {

ShaderStage stageWithoutModule(VkShaderStageFlagBits stage, const std::string& name)
{
    // The entry point is fixed to main, so a shader's entry function must have that name.
    return {vk::PipelineShaderStageCreateInfo({}, static_cast<vk::ShaderStageFlagBits>(stage), nullptr, "main"), {},
            name};
}

ShaderStage unreadableShaderFile(const std::string& path, VkShaderStageFlagBits stage,
                                 UnreadableShaderFile unreadableFile)
{
    const std::string message = "Unable to load file[" + path + "].";
    // KST_FATAL ends the run, so the ERROR line and the empty stage below are for reloads.
    if (unreadableFile == UnreadableShaderFile::IsFatal)
        KST_FATAL(message);
    KST_LOG_ERROR(message);
    return stageWithoutModule(stage, path);
}

} // namespace

ShaderStage loadShaderModuleFromFile(const std::string& path, VkShaderStageFlagBits stage,
                                     UnreadableShaderFile unreadableFile)
{
    const std::optional<std::vector<uint8_t>> glsl = files::readRegularFile(path);
    if (!glsl)
        return unreadableShaderFile(path, stage, unreadableFile);
    KST_LOG("Loading shader file from path[" + path + "]...");
    return createShaderStageFromGlsl(std::string(glsl->begin(), glsl->end()), path, stage);
}

ShaderStage createShaderStageFromGlsl(const std::string& glsl, const std::string& displayName,
                                      VkShaderStageFlagBits stage)
{
    ShaderStage compiled = stageWithoutModule(stage, displayName);
    const std::vector<uint32_t> spirv = compileGlslToSpirv(glsl, displayName, glslangStageFor(stage));
    // Empty SPIR-V means the compile failed; the stage goes back with its null module and empty
    // reflection.
    if (spirv.empty())
        return compiled;

    compiled.reflection = reflectSpirv(spirv);
    const vk::Device device(state().frameworkDevice);
    // Vulkan wants the code size in bytes, and a SPIR-V word has 4: 250 words give 1000.
    compiled.info.module = device.createShaderModule(vk::ShaderModuleCreateInfo({}, spirv.size() * 4, spirv.data()));
    return compiled;
}

} // namespace kst
