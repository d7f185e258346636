#pragma once
// How the game describes its swapchain to the framework.
#include <vector>

#include <vulkan/vulkan.h>

#include "VulkanKestrel.h"

constexpr VkFormat swapchainDepthFormat = VK_FORMAT_D32_SFLOAT;

// Colour attachment use, plus transfer-source use (for the headless screenshot) where the surface
// allows it; otherwise prints the warning that it is missing.
VkImageUsageFlags chooseSwapchainUsage(const VkSurfaceCapabilitiesKHR& capabilities);

// One composition per swapchain image, in swapchain order. The shared depth image becomes each
// framebuffer's depth attachment only with depth test on; otherwise the depth parts stay all zero.
KstSwapchainConfig describeSwapchain(VkSwapchainKHR swapchain, VkExtent2D extent,
                                     const std::vector<VkImage>& swapchainImages, VkFormat colorFormat,
                                     VkImageUsageFlags colorUsage, VkImage depthImage, bool depthTest);
