#pragma once
// Steps of kstInitFramework, each in its own source file.
#include <vector>

#include <vulkan/vulkan.hpp>

#include "VulkanKestrel.h"

namespace kst {

// The argument checks that come before anything is stored; each failure is fatal.
void checkInitArguments(VkInstance instance, VkSurfaceKHR surface, VkPhysicalDevice physicalDevice, VkDevice device,
                        VkQueue queue, const KstSwapchainConfig& swapchainConfig);

// The attachments of one swapchain image that are present: colour first, then depth.
std::vector<KstSwapchainImageDetails> presentAttachments(const KstSwapchainFramebufferComposition& composition);

// Image imageIndex must have the same kind of attachments, formats and usages as image 0; fatal otherwise.
void checkMatchesFirstImage(const std::vector<KstSwapchainImageDetails>& firstImage,
                            const std::vector<KstSwapchainImageDetails>& image, size_t imageIndex);

bool isDepthAttachment(const KstSwapchainImageDetails& details);

struct FrameworkRenderPass {
    VkRenderPass renderPass = VK_NULL_HANDLE;
    bool hasDepthAttachment = false;
    VkPipelineStageFlags acquireWaitStageMask = 0; // destination stages of the incoming dependency
};

// The one render pass of every framework frame and pipeline, described from image 0's attachments.
FrameworkRenderPass createFrameworkRenderPass(vk::Device device,
                                              const std::vector<KstSwapchainImageDetails>& attachments);

} // namespace kst
