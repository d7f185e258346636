/*
 * Turns a pipeline description into a Vulkan graphics pipeline and registers it under the handle
 * its caller keeps. A build compiles the vertex stage, then the fragment stage, checks both
 * against the descriptor layout and each other, fills the fixed state, and creates the layouts and
 * the pipeline. The inner build reports a failed shader by returning null, which lets a reload
 * carry on, while the public entry point makes that null fatal. Layouts are stored per built
 * pipeline, records per public handle. The framework must be initialized first, because device,
 * render pass and extent come from its state.
 */
#include <string>
#include <vector>

#include <vulkan/vulkan.hpp>

#include "KstLog.h"
#include "KstPipelineBuild.h"
#include "KstPipelineState.h"
#include "KstSpirvChecks.h"
#include "KstState.h"

namespace kst {

namespace {

// A shader stage whose module is destroyed on every way out of the build.
struct OwnedStage {
    ShaderStage stage;
    // Owns the same module that stage.info names by plain handle, so that info is usable only
    // while this member still holds it.
    vk::UniqueShaderModule module;
};

// The source is GLSL text when sourceInMemory is true and a file path otherwise. The name for
// sources in memory serves the reports only; a file is reported under its path.
OwnedStage makeStage(const char* source, bool sourceInMemory, VkShaderStageFlagBits stage,
                     const char* nameInMemory, UnreadableShaderFile unreadableFile)
{
    ShaderStage compiled = sourceInMemory ? createShaderStageFromGlsl(source, nameInMemory, stage)
                                          : loadShaderModuleFromFile(source, stage, unreadableFile);
    // The handle is read out first because the braces below are evaluated left to right: compiled
    // has already been moved from when the owner is built. A null handle gives an empty owner,
    // which tests false and destroys nothing.
    const vk::ShaderModule module(compiled.info.module);
    return {std::move(compiled), vk::UniqueShaderModule(module, vk::Device(state().frameworkDevice))};
}

// Stages that compiled may still read descriptors the layout does not have, or inputs nothing writes: the
// driver must not see them. Each problem gets its ERROR line; true when there was none.
bool stagesFitTheirPipeline(const ShaderStage& vertex, const ShaderStage& fragment,
                            const std::vector<VkDescriptorSetLayoutBinding>& layout)
{
    // The three checks all run and their findings are joined before anything is logged, so one
    // build shows the complete list instead of stopping at the first mismatch.
    std::vector<std::string> problems =
        layoutProblems(vertex.reflection, vertex.name, VK_SHADER_STAGE_VERTEX_BIT, layout);
    for (std::string& problem :
         layoutProblems(fragment.reflection, fragment.name, VK_SHADER_STAGE_FRAGMENT_BIT, layout))
        problems.push_back(std::move(problem));
    for (std::string& problem :
         stageInterfaceProblems(vertex.reflection, vertex.name, fragment.reflection, fragment.name))
        problems.push_back(std::move(problem));
    for (const std::string& problem : problems)
        KST_LOG_ERROR(problem);
    return problems.empty();
}

vk::PipelineColorBlendAttachmentState colorBlendAttachment(bool enableAlphaBlending)
{
    vk::PipelineColorBlendAttachmentState attachment;
    // Needed with blending off too: the default mask is empty and would let no colour channel be
    // written.
    attachment.colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                                vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA;
    if (enableAlphaBlending) {
        attachment.blendEnable = VK_TRUE;
        attachment.srcColorBlendFactor = vk::BlendFactor::eSrcAlpha;
        attachment.dstColorBlendFactor = vk::BlendFactor::eOneMinusSrcAlpha;
        attachment.colorBlendOp = vk::BlendOp::eAdd;
        // Alpha is weighted like the colours: source alpha 0.5 over a stored 1.0 gives 0.5 * 0.5 +
        // 1.0 * 0.5 = 0.75, so a translucent draw lowers the alpha in the target.
        attachment.srcAlphaBlendFactor = vk::BlendFactor::eSrcAlpha;
        attachment.dstAlphaBlendFactor = vk::BlendFactor::eOneMinusSrcAlpha;
        attachment.alphaBlendOp = vk::BlendOp::eAdd;
    }
    return attachment;
}

PipelineLayouts createLayouts(vk::Device device, const std::vector<VkDescriptorSetLayoutBinding>& bindings)
{
    vk::DescriptorSetLayoutCreateInfo setLayoutInfo;
    setLayoutInfo.bindingCount = static_cast<uint32_t>(bindings.size());
    // The cast relies on Vulkan-Hpp structs having the same memory layout as their C counterparts.
    // The vertex input casts further down rest on the same rule.
    setLayoutInfo.pBindings = reinterpret_cast<const vk::DescriptorSetLayoutBinding*>(bindings.data());
    PipelineLayouts layouts;
    // Held by a unique handle from here on, so it is released if creating the pipeline layout
    // throws.
    layouts.setLayout = device.createDescriptorSetLayoutUnique(setLayoutInfo);

    // A named local, because the create info keeps a pointer to it rather than a copy. The
    // pipeline layout has this one set, number 0, even when there are no bindings, and no push
    // constant ranges.
    const vk::DescriptorSetLayout setLayout = layouts.setLayout.get();
    layouts.pipelineLayout = device.createPipelineLayoutUnique(vk::PipelineLayoutCreateInfo({}, setLayout));
    return layouts;
}

// The build for first-time creation, where the caller has no earlier pipeline to fall back on: an
// unreadable file and a null result both end in KST_FATAL.
VkPipeline createPipelineOrFail(const KstGraphicsPipelineConfig& config, bool sourcesInMemory)
{
    const VkPipeline pipeline = createGraphicsPipelineInternal(config, sourcesInMemory, UnreadableShaderFile::IsFatal);
    if (pipeline == VK_NULL_HANDLE)
        KST_FATAL("Failed to create graphics pipeline. Check console output if there were any problems with shader "
                  "compilation!");
    return pipeline;
}

} // namespace

// Enters the layouts but no public record; that is left to the caller, since a reload must keep
// the old public handle. The create infos point at locals and at the vectors in config, so all of
// these must stay alive and unmoved until the pipeline is created.
VkPipeline createGraphicsPipelineInternal(const KstGraphicsPipelineConfig& config, bool sourcesInMemory,
                                          UnreadableShaderFile unreadableFile)
{
    const State& framework = state();
    if (!framework.frameworkInitialized)
        KST_FATAL("Framework not initialized. Ensure to invoke kstInitFramework beforehand!");
    if (config.vertexShaderPath == nullptr)
        KST_FATAL("Invalid KstGraphicsPipelineConfig::vertexShaderPath passed to kstCreateGraphicsPipeline(...)");
    if (config.fragmentShaderPath == nullptr)
        KST_FATAL("Invalid KstGraphicsPipelineConfig::fragmentShaderPath passed to kstCreateGraphicsPipeline(...)");

    OwnedStage vertex = makeStage(config.vertexShaderPath, sourcesInMemory, VK_SHADER_STAGE_VERTEX_BIT,
                                  "vertex shader from memory", unreadableFile);
    // Leaving here means the fragment shader is not compiled, so its errors show only once the
    // vertex shader compiles.
    if (!vertex.module)
        return VK_NULL_HANDLE;
    OwnedStage fragment = makeStage(config.fragmentShaderPath, sourcesInMemory, VK_SHADER_STAGE_FRAGMENT_BIT,
                                    "fragment shader from memory", unreadableFile);
    if (!fragment.module)
        return VK_NULL_HANDLE;
    if (!stagesFitTheirPipeline(vertex.stage, fragment.stage, config.descriptorSetLayoutBindings))
        return VK_NULL_HANDLE;
    // These copies hold plain module handles, so both owners must keep their modules until the
    // pipeline exists.
    const vk::PipelineShaderStageCreateInfo stages[] = {vertex.stage.info, fragment.stage.info};

    vk::PipelineVertexInputStateCreateInfo vertexInput;
    vertexInput.vertexBindingDescriptionCount = static_cast<uint32_t>(config.vertexInputBindings.size());
    vertexInput.pVertexBindingDescriptions =
        reinterpret_cast<const vk::VertexInputBindingDescription*>(config.vertexInputBindings.data());
    vertexInput.vertexAttributeDescriptionCount = static_cast<uint32_t>(config.vertexInputAttributes.size());
    vertexInput.pVertexAttributeDescriptions =
        reinterpret_cast<const vk::VertexInputAttributeDescription*>(config.vertexInputAttributes.data());

    const vk::PipelineInputAssemblyStateCreateInfo inputAssembly({}, vk::PrimitiveTopology::eTriangleList, VK_FALSE);

    // Fixed at build time: a pipeline renders to the extent that was current when it was (re)built.
    const vk::Extent2D extent = framework.swapchainExtent;
    const vk::Viewport viewport(0.0f, 0.0f, static_cast<float>(extent.width), static_cast<float>(extent.height),
                                0.0f, 1.0f);
    const vk::Rect2D scissor({0, 0}, extent);
    const vk::PipelineViewportStateCreateInfo viewportState({}, viewport, scissor);

    vk::PipelineRasterizationStateCreateInfo rasterization;
    rasterization.polygonMode = static_cast<vk::PolygonMode>(config.polygonMode);
    rasterization.cullMode = static_cast<vk::CullModeFlags>(config.cullMode);
    rasterization.frontFace = vk::FrontFace::eCounterClockwise;
    // Vulkan accepts other widths only with the wideLines device feature, and the struct's default
    // of 0 is not valid.
    rasterization.lineWidth = 1.0f;

    vk::PipelineMultisampleStateCreateInfo multisample;
    multisample.rasterizationSamples = vk::SampleCountFlagBits::e1;

    vk::PipelineDepthStencilStateCreateInfo depthStencil;
    // Without a depth attachment both test and write are off, so draw order alone decides what is
    // visible.
    depthStencil.depthTestEnable = framework.hasDepthAttachment ? VK_TRUE : VK_FALSE;
    depthStencil.depthWriteEnable = framework.hasDepthAttachment ? VK_TRUE : VK_FALSE;
    // Smaller depth wins and equal depth loses: a second surface at 0.5 does not replace the
    // first, as 0.5 < 0.5 is false.
    depthStencil.depthCompareOp = vk::CompareOp::eLess;

    const vk::PipelineColorBlendAttachmentState blendAttachment = colorBlendAttachment(config.enableAlphaBlending);
    // The logic operation is disabled, so the eClear given here has no effect.
    vk::PipelineColorBlendStateCreateInfo colorBlend({}, VK_FALSE, vk::LogicOp::eClear, blendAttachment);

    const vk::Device device(framework.frameworkDevice);
    PipelineLayouts layouts = createLayouts(device, config.descriptorSetLayoutBindings);

    // No dynamic state is set, so the viewport and scissor above are part of the pipeline and a
    // new extent needs a new build.
    vk::GraphicsPipelineCreateInfo pipelineInfo;
    pipelineInfo.setStages(stages);
    pipelineInfo.pVertexInputState = &vertexInput;
    pipelineInfo.pInputAssemblyState = &inputAssembly;
    pipelineInfo.pViewportState = &viewportState;
    pipelineInfo.pRasterizationState = &rasterization;
    pipelineInfo.pMultisampleState = &multisample;
    pipelineInfo.pDepthStencilState = &depthStencil;
    pipelineInfo.pColorBlendState = &colorBlend;
    pipelineInfo.layout = layouts.pipelineLayout.get();
    pipelineInfo.renderPass = framework.frameworkRenderPass;
    pipelineInfo.subpass = 0;
    const VkPipeline pipeline = device.createGraphicsPipeline(nullptr, pipelineInfo).value;

    // Vulkan no longer needs the modules once the pipeline is created. On the early returns above,
    // the owners' destructors do this work.
    fragment.module.reset();
    vertex.module.reset();
    // Keyed by the handle just built, not by the public one, so lookups must resolve a public
    // handle first.
    rememberPipelineLayouts(pipeline, std::move(layouts));
    return pipeline;
}

} // namespace kst

// Returns the first build's handle, which stays the caller's key for the pipeline's whole life,
// even after reloads have put other pipelines behind it.
VkPipeline kstCreateGraphicsPipeline(const KstGraphicsPipelineConfig& config, bool sourcesInMemory)
{
    using namespace kst;
    PipelineState& pipelines = pipelineState();
    VkPipeline pipeline = createPipelineOrFail(config, sourcesInMemory);

    // The driver may hand out again the value of a first build that a reload replaced and the frame cycle
    // destroyed, while its caller still holds that value as public handle. Build again until the value is
    // free; the clashing builds stay alive meanwhile, so no value comes back twice.
    std::vector<VkPipeline> clashingBuilds;
    // Example: public handle A was reloaded to B and A destroyed. If the driver returns A again,
    // it is set aside, the next build yields C, and C becomes the new public handle.
    while (pipelines.pipelineRecords.count(pipeline) != 0) {
        clashingBuilds.push_back(pipeline);
        pipeline = createPipelineOrFail(config, sourcesInMemory);
    }
    for (VkPipeline clashing : clashingBuilds)
        destroyPipelineAndForget(clashing);

    // The record keeps the sources as strings of its own, because the two pointers inside the
    // copied config still refer to the caller's memory.
    pipelines.pipelineRecords[pipeline] =
        PipelineRecord{sourcesInMemory, config.fragmentShaderPath, config.vertexShaderPath, config};
    return pipeline;
}
