// The shadow pass's vertex-only pipeline, built from the precompiled "assets/shaders_vk/vertShadow.spv".
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "KstSpirvChecks.h"
#include "files/RegularFile.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"
#include "geometry/VertexStreamLayout.h"
#include "shadowMap/ShadowMap.h"

namespace {

constexpr const char* shadowVertexShaderPath = "assets/shaders_vk/vertShadow.spv";
// vkCreateShaderModule reads the code as 32-bit words, and the driver trusts what they say: only a valid
// vertex shader that reads nothing outside the shared descriptor set may reach it.
std::vector<uint32_t> checkedVertexShaderWords(const std::vector<uint8_t>& bytes, const std::string& path)
{
    // 1024 bytes make 256 words, while 1026 leave a remainder of 2 and are refused. Emptiness
    // needs its own test, because 0 % 4 is 0 and words.front() below needs an element.
    if (bytes.empty() || bytes.size() % sizeof(uint32_t) != 0)
        throw std::runtime_error("\nERROR: The SPIR-V file " + path + " is empty or not a whole number of 32-bit words");
    std::vector<uint32_t> words(bytes.size() / sizeof(uint32_t));
    // Copying gives properly aligned words, which a cast of the byte pointer would not guarantee.
    // The bytes are taken in the machine's own order.
    std::memcpy(words.data(), bytes.data(), bytes.size());
    // No byte swapping is done, so a module stored in the opposite byte order is refused here as
    // well.
    if (words.front() != kst::spirvMagicNumber)
        throw std::runtime_error("\nERROR: The file " + path + " does not start with the SPIR-V magic number");
    // An empty string means that no problem was found. This runs before the reflection below,
    // which therefore only sees words that passed.
    if (const std::string problem = kst::vertexSpirvProblem(words); !problem.empty())
        throw std::runtime_error("\nERROR: The SPIR-V file " + path + " " + problem);

    // Every mismatch with the shared layout is gathered, separated by single spaces, so that one
    // error names them all instead of only the first.
    std::string problems;
    for (const std::string& problem : kst::layoutProblems(kst::reflectSpirv(words), path, VK_SHADER_STAGE_VERTEX_BIT,
                                                          sharedDescriptorSetLayoutBindings()))
        problems += (problems.empty() ? "" : " ") + problem;
    if (!problems.empty())
        throw std::runtime_error("\nERROR: " + problems);
    return words;
}

// Throws when creation fails. The caller owns the returned module and has to destroy it once the
// pipeline is built.
VkShaderModule createShaderModule(VkDevice device, const std::vector<uint32_t>& code)
{
    VkShaderModuleCreateInfo moduleInfo{};
    moduleInfo.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    // The size is in bytes although pCode points to words: 256 words give 1024.
    moduleInfo.codeSize = code.size() * sizeof(uint32_t);
    moduleInfo.pCode = code.data();
    VkShaderModule module = VK_NULL_HANDLE;
    if (vkCreateShaderModule(device, &moduleInfo, nullptr, &module) != VK_SUCCESS)
        throw std::runtime_error("failed to create shader module!");
    return module;
}

// Turns a missing result into an exception that names the path. An empty vector passes through
// here and is refused by checkedVertexShaderWords.
std::vector<uint8_t> shaderFileBytes(const std::string& path)
{
    std::optional<std::vector<uint8_t>> bytes = kst::files::readRegularFile(path);
    if (!bytes)
        throw std::runtime_error("\nERROR: Failed to open file " + path);
    // Moves the contents out of the optional, which is about to go, instead of copying the whole
    // file.
    return std::move(*bytes);
}

} // namespace

// Fills pipelineLayout and then pipeline. The render pass must exist before the call, since the
// pipeline is created against it. The layout is stored in its member before the shader file is
// read, so it stays with the ShadowMap when a later step throws.
void ShadowMap::createPipeline(VkDescriptorSetLayout descriptorSetLayout)
{
    // One descriptor set and, as the rest stays zero, no push constant ranges: draws with this
    // layout cannot use vkCmdPushConstants.
    VkPipelineLayoutCreateInfo layoutInfo{};
    layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    layoutInfo.setLayoutCount = 1;
    layoutInfo.pSetLayouts = &descriptorSetLayout;
    if (vkCreatePipelineLayout(device, &layoutInfo, nullptr, &pipelineLayout) != VK_SUCCESS)
        throw std::runtime_error("\nERROR: Failed to create pipeline layout!");

    const std::vector<uint32_t> code =
        checkedVertexShaderWords(shaderFileBytes(shadowVertexShaderPath), shadowVertexShaderPath);
    VkShaderModule vertexShader = createShaderModule(device, code);

    VkPipelineShaderStageCreateInfo stage{};
    stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stage.stage = VK_SHADER_STAGE_VERTEX_BIT;
    stage.module = vertexShader;
    // The entry point in the SPIR-V module has to carry exactly this name.
    stage.pName = "main";

    // The create info below keeps pointers into these two vectors, so they must stay alive and
    // unchanged until vkCreateGraphicsPipelines has returned.
    const std::vector<VkVertexInputBindingDescription> bindings = sharedVertexInputBindings();
    const std::vector<VkVertexInputAttributeDescription> attributes = sharedVertexInputAttributes();
    VkPipelineVertexInputStateCreateInfo vertexInput{};
    vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
    vertexInput.vertexBindingDescriptionCount = static_cast<uint32_t>(bindings.size());
    vertexInput.pVertexBindingDescriptions = bindings.data();
    vertexInput.vertexAttributeDescriptionCount = static_cast<uint32_t>(attributes.size());
    vertexInput.pVertexAttributeDescriptions = attributes.data();

    VkPipelineInputAssemblyStateCreateInfo inputAssembly{};
    inputAssembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
    inputAssembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;

    VkPipelineViewportStateCreateInfo viewportState{};
    viewportState.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
    // Only the counts are given; the rectangles themselves may stay null because both states are
    // dynamic.
    viewportState.viewportCount = 1;
    viewportState.scissorCount = 1;
    // Keeps the map's size out of the pipeline. beginShadowRenderPass sets both from width and
    // height on each run.
    const VkDynamicState dynamicStates[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamicState{};
    dynamicState.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
    dynamicState.dynamicStateCount = 2;
    dynamicState.pDynamicStates = dynamicStates;

    // Triangles facing away from the light are dropped, so the winding of the meshes matters here.
    // Depth bias stays off in the zeroed struct, so the map holds unshifted depths and this
    // pipeline adds no offset against self-shadowing.
    VkPipelineRasterizationStateCreateInfo rasterization{};
    rasterization.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
    rasterization.polygonMode = VK_POLYGON_MODE_FILL;
    rasterization.cullMode = VK_CULL_MODE_BACK_BIT;
    rasterization.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    rasterization.lineWidth = 1.0f;

    VkPipelineMultisampleStateCreateInfo multisample{};
    multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
    // Has to agree with the sample count of the depth attachment in the render pass.
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    multisample.minSampleShading = 1.0f;

    VkPipelineDepthStencilStateCreateInfo depthStencil{};
    depthStencil.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
    depthStencil.depthTestEnable = VK_TRUE;
    depthStencil.depthWriteEnable = VK_TRUE;
    // Keeps the surface nearest to the light: after a fragment at 0.4, one at 0.7 fails and 0.4
    // stays. A fragment at exactly 1.0 fails against the cleared map.
    depthStencil.depthCompareOp = VK_COMPARE_OP_LESS;
    depthStencil.minDepthBounds = 0.0f;
    depthStencil.maxDepthBounds = 1.0f;

    VkGraphicsPipelineCreateInfo pipelineInfo{};
    pipelineInfo.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
    // The vertex stage alone is enough, because the rasterizer produces the depth and the depth
    // test writes it without a fragment shader. The colour blend state stays null, which fits only
    // a subpass without colour attachments.
    pipelineInfo.stageCount = 1;
    pipelineInfo.pStages = &stage;
    pipelineInfo.pVertexInputState = &vertexInput;
    pipelineInfo.pInputAssemblyState = &inputAssembly;
    pipelineInfo.pViewportState = &viewportState;
    pipelineInfo.pRasterizationState = &rasterization;
    pipelineInfo.pMultisampleState = &multisample;
    pipelineInfo.pDepthStencilState = &depthStencil;
    pipelineInfo.pDynamicState = &dynamicState;
    pipelineInfo.layout = pipelineLayout;
    pipelineInfo.renderPass = renderPass;
    pipelineInfo.subpass = 0;
    pipelineInfo.basePipelineIndex = -1;
    const VkResult result = vkCreateGraphicsPipelines(device, VK_NULL_HANDLE, 1, &pipelineInfo, nullptr, &pipeline);
    // The module is needed only while the pipeline is being created. Destroying it before the
    // result is looked at frees it on the failing path too, where the throw would otherwise skip
    // it.
    vkDestroyShaderModule(device, vertexShader, nullptr);
    if (result != VK_SUCCESS)
        throw std::runtime_error("\nERROR: Failed to create graphics pipeline!");
}
