/*
 * Chooses what the swapchain's images may be used for and packs the swapchain, its images and the
 * depth image into the framework's configuration record. The usage mask should be the same one the
 * swapchain was created with, since it is repeated for each image. Nothing is created here;
 * existing handles are only passed on.
 */
#include "vulkanInitialization/SwapchainDescription.h"

#include <iostream>

VkImageUsageFlags chooseSwapchainUsage(const VkSurfaceCapabilitiesKHR& capabilities)
{
    VkImageUsageFlags usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    if (capabilities.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT)
        usage |= VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    else
        std::cout << "Warning:  VK_IMAGE_USAGE_TRANSFER_SRC_BIT image usage is not supported" << std::endl;
    return usage;
}

KstSwapchainConfig describeSwapchain(VkSwapchainKHR swapchain, VkExtent2D extent,
                                     const std::vector<VkImage>& swapchainImages, VkFormat colorFormat,
                                     VkImageUsageFlags colorUsage, VkImage depthImage, bool depthTest)
{
    KstSwapchainConfig config;
    config.swapchainHandle = swapchain;
    config.imageExtent = extent;
    for (VkImage image : swapchainImages) {
        KstSwapchainFramebufferComposition composition;
        composition.colorAttachmentImageDetails.imageHandle = image;
        composition.colorAttachmentImageDetails.imageFormat = colorFormat;
        composition.colorAttachmentImageDetails.imageUsage = colorUsage;
        // Clear values form a union, so the colour image sets the colour member and the depth
        // image below the depthStencil one.
        composition.colorAttachmentImageDetails.clearValue.color = {{0.05f, 0.05f, 0.05f, 1.0f}};
        if (depthTest) {
            // The same image goes into each composition, so all framebuffers share one depth
            // buffer.
            composition.depthAttachmentImageDetails.imageHandle = depthImage;
            composition.depthAttachmentImageDetails.imageFormat = swapchainDepthFormat;
            composition.depthAttachmentImageDetails.imageUsage = VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT;
            // Clears to the farthest depth, with stencil 0.
            composition.depthAttachmentImageDetails.clearValue.depthStencil = {1.0f, 0};
        }
        config.swapchainImages.push_back(composition);
    }
    return config;
}
