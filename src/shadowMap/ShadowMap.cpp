/*
 * Builds the Vulkan objects of a depth-only pass that draws into an 800 by 600 image for fragment
 * shaders to sample, and destroys them again. The constructor runs the creation steps in order of
 * dependence, and they leave their handles in members for the later ones. The render pass carries
 * the synchronisation and the layout changes around the image, so no separate barrier is needed
 * between drawing the map and sampling it in a fragment shader. Destruction is a free function, to
 * be called once the device has finished with the objects.
 */
#include "shadowMap/ShadowMap.h"

#include <stdexcept>

#include "KstLog.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"
#include "Utils/CommandSubmission.h"
#include "ImageView/MemoryTypeChoice.h"
#include "ImageView/ImageViewCreation.h"
#include "ImageView/Sampler.h"

namespace {

// The image, its view, the render pass and the filter query share this constant, because a
// framebuffer's view must have the format its render pass declares. The format has no stencil
// part, so the view takes the depth aspect alone.
constexpr VkFormat depthFormat = VK_FORMAT_D32_SFLOAT;

// Where the depth format cannot be filtered linearly (D32_SFLOAT on lavapipe) the shadow map is read
// with NEAREST; the shaders compare depths by hand, so nothing else changes.
bool depthFormatFiltersLinearly(VkPhysicalDevice physicalDevice)
{
    VkFormatProperties properties{};
    vkGetPhysicalDeviceFormatProperties(physicalDevice, depthFormat, &properties);
    // The optimal-tiling features are the ones that count, since the image is created with that
    // tiling; linear tiling has a feature set of its own.
    return properties.optimalTilingFeatures & VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_LINEAR_BIT;
}

VkSampler createShadowSampler(VkPhysicalDevice physicalDevice, VkDevice device)
{
    return createTextureSampler(physicalDevice, device,
                                depthFormatFiltersLinearly(physicalDevice) ? VK_FILTER_LINEAR : VK_FILTER_NEAREST);
}

VkFramebuffer createFramebuffer(VkDevice device, VkRenderPass renderPass, VkImageView depthView, uint32_t width,
                                uint32_t height)
{
    VkFramebufferCreateInfo framebufferInfo{};
    framebufferInfo.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    framebufferInfo.renderPass = renderPass;
    // One attachment, matching the single depth attachment of the render pass. The width and
    // height may not exceed those of the image behind the view.
    framebufferInfo.attachmentCount = 1;
    framebufferInfo.pAttachments = &depthView;
    framebufferInfo.width = width;
    framebufferInfo.height = height;
    framebufferInfo.layers = 1;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    if (vkCreateFramebuffer(device, &framebufferInfo, nullptr, &framebuffer) != VK_SUCCESS)
        KST_FATAL("Unable to create the shadow map's framebuffer");
    return framebuffer;
}

// The fence starts signalled so that a wait before the first submission returns at once instead of
// blocking on work that was never submitted.
VkFence createSignalledFence(VkDevice device)
{
    VkFence fence = VK_NULL_HANDLE;
    if (createFence(device, VK_FENCE_CREATE_SIGNALED_BIT, &fence) != VK_SUCCESS)
        throw std::runtime_error("\nERROR: Failed to create compute Fences for a frame!");
    return fence;
}

} // namespace

ShadowMap::ShadowMap(VkPhysicalDevice& physicalDevice, VkDevice& device, uint32_t& queueFamilyIndex, VkQueue& queue,
                     VkDescriptorSetLayout& descriptorSetLayout)
    : width(800), height(600), nearPlane(0.001f), farPlane(20.0f),
      descriptorBinding(static_cast<int32_t>(shadowMapBinding)), device(device),
      physicalDevice(physicalDevice), queueFamilyIndex(queueFamilyIndex), queue(queue)
{
    // The depth view and the render pass must both exist before the framebuffer, which is built
    // from the two.
    createDepthImage();
    sampler = createShadowSampler(physicalDevice, device);
    createRenderPass();
    framebuffer = createFramebuffer(device, renderPass, depthImageView, static_cast<uint32_t>(width),
                                    static_cast<uint32_t>(height));
    createCommandBuffer();
    createPipeline(descriptorSetLayout);
    fence = createSignalledFence(device);
}

void ShadowMap::createDepthImage()
{
    VkImageCreateInfo imageInfo{};
    imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    imageInfo.format = depthFormat;
    imageInfo.extent = {static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1};
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
    imageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
    // The pass writes the image as an attachment and shaders read it as a texture; Vulkan demands
    // a usage flag for each.
    imageInfo.usage = VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (vkCreateImage(device, &imageInfo, nullptr, &depthImage) != VK_SUCCESS)
        KST_FATAL("Unable to create the shadow map's depth image");

    VkMemoryRequirements requirements{};
    vkGetImageMemoryRequirements(device, depthImage, &requirements);
    VkMemoryAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    // The driver's size counts, not width times height times 4 (1,920,000 bytes here), because
    // alignment and tiling may need more.
    allocation.allocationSize = requirements.size;
    // The type must be among those the image allows in memoryTypeBits and also lie in device-local
    // memory.
    allocation.memoryTypeIndex =
        firstMemoryTypeWithAllFlags(physicalDevice, requirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    KST_CHECK_VK_OR_FATAL(vkAllocateMemory(device, &allocation, nullptr, &depthImageMemory),
                          "Unable to allocate the memory of the shadow map's depth image");
    if (vkBindImageMemory(device, depthImage, depthImageMemory, 0) != VK_SUCCESS)
        KST_FATAL("Unable to bind the memory of the shadow map's depth image");

    // The view comes after the binding, since Vulkan requires an image to have its memory before a
    // view of it is made.
    depthImageView =
        create2DImageView(device, depthImage, depthFormat, VK_IMAGE_ASPECT_DEPTH_BIT, 1,
                          CreationFailure::fatal("Unable to create the view of the shadow map's depth image"));
}

void ShadowMap::createRenderPass()
{
    VkAttachmentDescription depthAttachment{};
    depthAttachment.format = depthFormat;
    depthAttachment.samples = VK_SAMPLE_COUNT_1_BIT;
    depthAttachment.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    depthAttachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    depthAttachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    depthAttachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // An undefined initial layout lets the driver drop the old contents. That loses nothing, as
    // the pass clears the whole map anyway, and it also suits the very first use, when the image
    // has no other layout yet.
    depthAttachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    // The pass itself leaves the map in a layout that shaders can sample, and the descriptor that
    // refers to the map has to name a layout that agrees with it.
    depthAttachment.finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;

    const VkAttachmentReference depthReference{0, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    // With no colour attachment the subpass produces depth alone.
    subpass.pDepthStencilAttachment = &depthReference;

    // The previous frame's main pass samples the map: its reads come before this pass clears and writes it,
    // and this pass's depth writes come before the next fragment-shader reads.
    constexpr VkPipelineStageFlags depthTestStages =
        VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
    VkSubpassDependency dependencies[2]{};
    dependencies[0].srcSubpass = VK_SUBPASS_EXTERNAL;
    dependencies[0].dstSubpass = 0;
    dependencies[0].srcStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT;
    // Earlier reads leave nothing to flush, so waiting for the fragment shader stage is enough and
    // no source access is named.
    dependencies[0].srcAccessMask = 0;
    dependencies[0].dstStageMask = depthTestStages;
    // The clear at the start counts as a depth write, and the depth test both reads and writes.
    dependencies[0].dstAccessMask =
        VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    dependencies[1].srcSubpass = 0;
    dependencies[1].dstSubpass = VK_SUBPASS_EXTERNAL;
    // Depth may be written in the early or the late tests, depending on the pipeline, so both
    // stages are waited for. The change to the final layout also falls within this dependency.
    dependencies[1].srcStageMask = depthTestStages;
    dependencies[1].srcAccessMask = VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    dependencies[1].dstStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT;
    dependencies[1].dstAccessMask = VK_ACCESS_SHADER_READ_BIT;

    VkRenderPassCreateInfo renderPassInfo{};
    renderPassInfo.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    renderPassInfo.attachmentCount = 1;
    renderPassInfo.pAttachments = &depthAttachment;
    renderPassInfo.subpassCount = 1;
    renderPassInfo.pSubpasses = &subpass;
    renderPassInfo.dependencyCount = 2;
    renderPassInfo.pDependencies = dependencies;
    KST_CHECK_VK_OR_FATAL(vkCreateRenderPass(device, &renderPassInfo, nullptr, &renderPass),
                          "Unable to create the shadow map's render pass");
}

void ShadowMap::createCommandBuffer()
{
    VkCommandPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    // Lets the command buffer be reset and recorded again by itself; without the flag only the
    // whole pool could be reset.
    poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    // Buffers from this pool may be submitted only to queues of this family, so queue has to
    // belong to it.
    poolInfo.queueFamilyIndex = queueFamilyIndex;
    KST_CHECK_VK_OR_FATAL(vkCreateCommandPool(device, &poolInfo, nullptr, &commandPool),
                          "Unable to create the shadow map's command pool");

    KST_CHECK_VK_OR_FATAL(allocatePrimaryCommandBuffer(device, commandPool, &commandBuffer),
                          "Unable to allocate the shadow map's command buffer");
}

// The device must have finished all work that uses these objects, or destroying them is invalid.
// Users go before what they use: the framebuffer before its render pass and view, the view before
// its image, the image before its memory. The handles in the ShadowMap keep their old values, so a
// second call would destroy them twice.
void destroyShadowMap(const ShadowMap& shadowMap)
{
    VkDevice device = shadowMap.device;
    vkDestroyFence(device, shadowMap.fence, nullptr);
    vkDestroyPipeline(device, shadowMap.pipeline, nullptr);
    vkDestroyPipelineLayout(device, shadowMap.pipelineLayout, nullptr);
    // Destroying the pool also frees the command buffer allocated from it.
    vkDestroyCommandPool(device, shadowMap.commandPool, nullptr);
    vkDestroyFramebuffer(device, shadowMap.framebuffer, nullptr);
    vkDestroyRenderPass(device, shadowMap.renderPass, nullptr);
    vkDestroyImageView(device, shadowMap.depthImageView, nullptr);
    vkDestroyImage(device, shadowMap.depthImage, nullptr);
    vkFreeMemory(device, shadowMap.depthImageMemory, nullptr);
    vkDestroySampler(device, shadowMap.sampler, nullptr);
}
