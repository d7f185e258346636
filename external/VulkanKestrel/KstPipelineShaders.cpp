#include <fstream>
#include <iterator>

#include <vulkan/vulkan.hpp>

#include "KstGlslCompiler.h"
#include "KstLog.h"
#include "KstPipelineBuild.h"
#include "KstState.h"

namespace kst {

namespace {

VkPipelineShaderStageCreateInfo stageWithoutModule(VkShaderStageFlagBits stage)
{
    return vk::PipelineShaderStageCreateInfo({}, static_cast<vk::ShaderStageFlagBits>(stage), nullptr, "main");
}

} // namespace

VkPipelineShaderStageCreateInfo loadShaderModuleFromFile(const std::string& path, VkShaderStageFlagBits stage,
                                                         UnreadableShaderFile unreadableFile)
{
    std::ifstream file(path);
    if (!file.good()) {
        const std::string message = "Unable to load file[" + path + "].";
        if (unreadableFile == UnreadableShaderFile::IsFatal)
            KST_FATAL(message);
        KST_LOG_ERROR(message);
        return stageWithoutModule(stage);
    }
    KST_LOG("Loading shader file from path[" + path + "]...");
    const std::string glsl{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return createShaderStageFromGlsl(glsl, path, stage);
}

VkPipelineShaderStageCreateInfo createShaderStageFromGlsl(const std::string& glsl, const std::string& displayName,
                                                          VkShaderStageFlagBits stage)
{
    VkPipelineShaderStageCreateInfo stageInfo = stageWithoutModule(stage);
    const std::vector<uint32_t> spirv = compileGlslToSpirv(glsl, displayName, glslangStageFor(stage));
    if (spirv.empty())
        return stageInfo;

    const vk::Device device(state().frameworkDevice);
    stageInfo.module = device.createShaderModule(vk::ShaderModuleCreateInfo({}, spirv.size() * 4, spirv.data()));
    return stageInfo;
}

} // namespace kst
