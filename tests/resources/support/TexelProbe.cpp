/*
 * Draws one triangle over a one-row float image with a caller's fragment shader and returns the
 * pixels as vectors. The constructor builds everything that does not change between runs: target,
 * render pass, framebuffer, pipeline and command pool. Each run then records a draw, a copy into
 * the readback buffer and a barrier for the host, and reads that buffer. The render pass carries
 * the synchronisation and layout changes between draw and copy, so its dependencies and final
 * layout have to stay in step with the commands that run records.
 */
#include "TexelProbe.h"

#include <stdexcept>

#include "OneTimeCommands.h"
#include "fullscreen_vert.h"
#include "ImageView/ImageViewCreation.h"
#include "ImageView/MemoryTypeChoice.h"

namespace {

// Four 32-bit floats per texel match glm::vec4 byte for byte, so the copied row can be read
// straight into a vector of them. Changing the format means changing the buffer size and the
// result type too.
constexpr VkFormat targetFormat = VK_FORMAT_R32G32B32A32_SFLOAT;

// Turns a failed Vulkan call into an exception that names the call, so the code after it can rely
// on the handle being valid.
void require(VkResult result, const char* what)
{
    if (result != VK_SUCCESS)
        throw std::runtime_error(std::string("texel probe: ") + what + " failed");
}

// The caller owns the module and destroys it once the pipeline has been created. Vulkan takes
// codeSize in bytes although pCode points to 32-bit words, hence the byteSize in SpirvCode.
VkShaderModule createModule(VkDevice device, SpirvCode code)
{
    VkShaderModuleCreateInfo moduleInfo{};
    moduleInfo.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    moduleInfo.codeSize = code.byteSize;
    moduleInfo.pCode = code.words;
    VkShaderModule module = VK_NULL_HANDLE;
    require(vkCreateShaderModule(device, &moduleInfo, nullptr, &module), "vkCreateShaderModule");
    return module;
}

// The memory type has to be one that the resource permits through memoryTypeBits and also carry
// the requested flags. The size comes from the requirements, since an image can need more than its
// texels add up to.
VkDeviceMemory allocateFor(const VulkanBringUp& vulkan, const VkMemoryRequirements& requirements,
                           VkMemoryPropertyFlags flags)
{
    VkMemoryAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocation.allocationSize = requirements.size;
    allocation.memoryTypeIndex = firstMemoryTypeWithAllFlags(vulkan.physicalDevice, requirements.memoryTypeBits, flags);
    VkDeviceMemory memory = VK_NULL_HANDLE;
    require(vkAllocateMemory(vulkan.device, &allocation, nullptr, &memory), "vkAllocateMemory");
    return memory;
}

} // namespace

// The order of the calls matters: the framebuffer made in createRenderPass wraps the view from
// createTarget, and the pipeline is built against the render pass. The readback buffer holds 16
// bytes per pixel, so a width of 4 needs 64 bytes.
TexelProbe::TexelProbe(const VulkanBringUp& vulkan, VkDescriptorSetLayout sharedLayout, SpirvCode fragmentShader,
                       uint32_t width)
    : device_(vulkan.device), queue_(vulkan.queue), width_(width), readback_(vulkan, width * sizeof(glm::vec4))
{
    createTarget(vulkan);
    createRenderPass();
    createPipeline(sharedLayout, fragmentShader);
    VkCommandPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    poolInfo.queueFamilyIndex = vulkan.queueFamilyIndex;
    require(vkCreateCommandPool(device_, &poolInfo, nullptr, &commandPool_), "vkCreateCommandPool");
}

// Objects go before the ones they were made from: the framebuffer before its view, the view before
// its image, the image before its memory. The device must still exist at this point, and no
// submitted run may still be using these handles.
TexelProbe::~TexelProbe()
{
    vkDestroyCommandPool(device_, commandPool_, nullptr);
    vkDestroyPipeline(device_, pipeline_, nullptr);
    vkDestroyPipelineLayout(device_, pipelineLayout_, nullptr);
    vkDestroyFramebuffer(device_, framebuffer_, nullptr);
    vkDestroyRenderPass(device_, renderPass_, nullptr);
    vkDestroyImageView(device_, view_, nullptr);
    vkDestroyImage(device_, image_, nullptr);
    vkFreeMemory(device_, imageMemory_, nullptr);
}

void TexelProbe::createTarget(const VulkanBringUp& vulkan)
{
    VkImageCreateInfo imageInfo{};
    imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    imageInfo.format = targetFormat;
    imageInfo.extent = {width_, 1, 1};
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
    imageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
    // The image is drawn to and then copied from, and Vulkan requires both uses to be declared at
    // creation.
    imageInfo.usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    require(vkCreateImage(device_, &imageInfo, nullptr, &image_), "vkCreateImage");
    VkMemoryRequirements requirements{};
    vkGetImageMemoryRequirements(device_, image_, &requirements);
    imageMemory_ = allocateFor(vulkan, requirements, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    // Memory has to be bound before a view of the image may be created.
    require(vkBindImageMemory(device_, image_, imageMemory_, 0), "vkBindImageMemory");
    view_ = create2DImageView(device_, image_, targetFormat, VK_IMAGE_ASPECT_COLOR_BIT, 1,
                              CreationFailure::raised("texel probe: vkCreateImageView failed"));
}

void TexelProbe::createRenderPass()
{
    VkAttachmentDescription attachment{};
    attachment.format = targetFormat;
    attachment.samples = VK_SAMPLE_COUNT_1_BIT;
    attachment.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // An undefined initial layout lets the driver drop the previous run's pixels, which is fine
    // because the load operation clears them anyway. It also makes the first run and later runs
    // alike.
    attachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    // The render pass leaves the image in the layout that the copy in run names, so no separate
    // image barrier is recorded between them.
    attachment.finalLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    const VkAttachmentReference reference{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &reference;
    // The previous run's copy reads the target before this run clears it; this run's writes come before its copy.
    VkSubpassDependency dependencies[2]{};
    // The source access mask is 0 because the earlier copy only read the image: waiting for it is
    // enough, and there are no writes to make available.
    dependencies[0] = {VK_SUBPASS_EXTERNAL, 0, VK_PIPELINE_STAGE_TRANSFER_BIT,
                       VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, 0, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, 0};
    // Without this dependency the copy could start before the shader's output is written and
    // visible to transfer reads.
    dependencies[1] = {0, VK_SUBPASS_EXTERNAL, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                       VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
                       VK_ACCESS_TRANSFER_READ_BIT, 0};
    VkRenderPassCreateInfo renderPassInfo{};
    renderPassInfo.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    renderPassInfo.attachmentCount = 1;
    renderPassInfo.pAttachments = &attachment;
    renderPassInfo.subpassCount = 1;
    renderPassInfo.pSubpasses = &subpass;
    renderPassInfo.dependencyCount = 2;
    renderPassInfo.pDependencies = dependencies;
    require(vkCreateRenderPass(device_, &renderPassInfo, nullptr, &renderPass_), "vkCreateRenderPass");

    VkFramebufferCreateInfo framebufferInfo{};
    framebufferInfo.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    framebufferInfo.renderPass = renderPass_;
    framebufferInfo.attachmentCount = 1;
    framebufferInfo.pAttachments = &view_;
    framebufferInfo.width = width_;
    framebufferInfo.height = 1;
    framebufferInfo.layers = 1;
    require(vkCreateFramebuffer(device_, &framebufferInfo, nullptr, &framebuffer_), "vkCreateFramebuffer");
}

void TexelProbe::createPipeline(VkDescriptorSetLayout sharedLayout, SpirvCode fragmentShader)
{
    VkPipelineLayoutCreateInfo layoutInfo{};
    layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    // The shared layout is the pipeline's set 0, which is where run binds its descriptor set.
    // There are no push constants.
    layoutInfo.setLayoutCount = 1;
    layoutInfo.pSetLayouts = &sharedLayout;
    require(vkCreatePipelineLayout(device_, &layoutInfo, nullptr, &pipelineLayout_), "vkCreatePipelineLayout");

    VkShaderModule vertexModule = createModule(device_, SPIRV_CODE(fullscreen_vert));
    VkShaderModule fragmentModule = createModule(device_, fragmentShader);
    VkPipelineShaderStageCreateInfo stages[2]{};
    stages[0].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = vertexModule;
    stages[0].pName = "main";
    // Copying the vertex stage carries over the structure type and the entry point name, so the
    // probe shader's entry point must also be called main.
    stages[1] = stages[0];
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = fragmentModule;

    // The vertex input stays empty because run binds no vertex buffer; the vertex shader has to
    // produce its three positions by itself.
    VkPipelineVertexInputStateCreateInfo vertexInput{};
    vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
    VkPipelineInputAssemblyStateCreateInfo inputAssembly{};
    inputAssembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
    inputAssembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    // Viewport and scissor are baked into the pipeline, as no dynamic state is declared. Both
    // cover exactly the width x 1 target, so another width needs another probe.
    const VkViewport viewport{0.0f, 0.0f, float(width_), 1.0f, 0.0f, 1.0f};
    const VkRect2D scissor{{0, 0}, {width_, 1}};
    VkPipelineViewportStateCreateInfo viewportState{};
    viewportState.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
    viewportState.viewportCount = 1;
    viewportState.pViewports = &viewport;
    viewportState.scissorCount = 1;
    viewportState.pScissors = &scissor;
    VkPipelineRasterizationStateCreateInfo rasterization{};
    rasterization.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
    rasterization.polygonMode = VK_POLYGON_MODE_FILL;
    // With culling off, the winding of the triangle does not matter.
    rasterization.cullMode = VK_CULL_MODE_NONE;
    rasterization.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample{};
    multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    VkPipelineColorBlendAttachmentState blendAttachment{};
    // Blending stays disabled and all four channels are written, so the shader's floats arrive
    // unchanged, including negative values and values above 1. A zero mask would leave just the
    // clear colour.
    blendAttachment.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                                     VK_COLOR_COMPONENT_A_BIT;
    VkPipelineColorBlendStateCreateInfo blend{};
    blend.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
    blend.attachmentCount = 1;
    blend.pAttachments = &blendAttachment;

    VkGraphicsPipelineCreateInfo pipelineInfo{};
    pipelineInfo.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
    pipelineInfo.stageCount = 2;
    pipelineInfo.pStages = stages;
    pipelineInfo.pVertexInputState = &vertexInput;
    pipelineInfo.pInputAssemblyState = &inputAssembly;
    pipelineInfo.pViewportState = &viewportState;
    pipelineInfo.pRasterizationState = &rasterization;
    pipelineInfo.pMultisampleState = &multisample;
    pipelineInfo.pColorBlendState = &blend;
    pipelineInfo.layout = pipelineLayout_;
    pipelineInfo.renderPass = renderPass_;
    pipelineInfo.basePipelineIndex = -1;
    // The result is kept and checked only after both modules are destroyed, so they are released
    // even when pipeline creation fails. A finished pipeline no longer needs them.
    const VkResult result = vkCreateGraphicsPipelines(device_, VK_NULL_HANDLE, 1, &pipelineInfo, nullptr, &pipeline_);
    vkDestroyShaderModule(device_, vertexModule, nullptr);
    vkDestroyShaderModule(device_, fragmentModule, nullptr);
    require(result, "vkCreateGraphicsPipelines");
}

// Can be called repeatedly with different sets, each compatible with the layout given to the
// constructor. Element x of the result is the shader's output at pixel x. Every run reuses the
// same image and readback buffer, so runs must not overlap.
std::vector<glm::vec4> TexelProbe::run(VkDescriptorSet set)
{
    runOneTimeCommands(device_, queue_, commandPool_, [&](VkCommandBuffer commandBuffer) {
        // The zeroed clear value means that a pixel the shader discards reads back as four zeros.
        VkClearValue clear{};
        VkRenderPassBeginInfo begin{};
        begin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        begin.renderPass = renderPass_;
        begin.framebuffer = framebuffer_;
        begin.renderArea = {{0, 0}, {width_, 1}};
        begin.clearValueCount = 1;
        begin.pClearValues = &clear;
        vkCmdBeginRenderPass(commandBuffer, &begin, VK_SUBPASS_CONTENTS_INLINE);
        vkCmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_);
        vkCmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipelineLayout_, 0, 1, &set, 0,
                                nullptr);
        vkCmdDraw(commandBuffer, 3, 1, 0, 0);
        vkCmdEndRenderPass(commandBuffer);

        // The zero row length and buffer offset mean tightly packed texels from the start of the
        // buffer, so pixel x lands at byte 16 * x.
        VkBufferImageCopy region{};
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        region.imageExtent = {width_, 1, 1};
        vkCmdCopyImageToBuffer(commandBuffer, image_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback_.buffer(), 1,
                               &region);
        // Waiting for the queue does not by itself make transfer writes visible to the host; this
        // barrier does. No queue family ownership changes hands, so both indices are ignored.
        VkBufferMemoryBarrier toHost{};
        toHost.sType = VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER;
        toHost.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        toHost.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
        toHost.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        toHost.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        toHost.buffer = readback_.buffer();
        toHost.size = VK_WHOLE_SIZE;
        vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 0, nullptr,
                             1, &toHost, 0, nullptr);
    });

    // Reading here relies on runOneTimeCommands having waited for the GPU to finish; otherwise the
    // buffer could still hold an earlier run's pixels.
    std::vector<glm::vec4> pixels(width_);
    readback_.read(pixels.data(), pixels.size() * sizeof(glm::vec4));
    return pixels;
}
