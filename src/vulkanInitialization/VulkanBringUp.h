#pragma once
// The Vulkan objects the game creates before the framework takes them over, and their release.
#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

#include "VulkanKestrel.h"

struct GLFWwindow;

// True once the device was created with VK_KHR_synchronization2 and vkCmdPipelineBarrier2KHR was
// found; the texture uploads then use pfnCmdPipelineBarrier2, else the classic barrier.
extern bool synchronization2Enabled;
extern PFN_vkCmdPipelineBarrier2KHR pfnCmdPipelineBarrier2;

struct VulkanBringUp {
    VkInstance instance = VK_NULL_HANDLE;
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    uint32_t queueFamilyIndex = 0;
    VkDevice device = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE; // queue 0 of queueFamilyIndex
    bool samplerAnisotropyEnabled = false;
    VkSurfaceFormatKHR surfaceFormat{};
    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    std::vector<VkImage> swapchainImages; // in the swapchain's order
    VkImageUsageFlags swapchainUsage = 0;
    // The window settings' size, which the framework draws at; cut to the images only where they are smaller.
    VkExtent2D swapchainExtent{0, 0};
    // The settings' size where the surface supports it, else the surface's own (see chooseSwapchainExtents).
    VkExtent2D swapchainImageExtent{0, 0};
    // One D32 image shared by every framebuffer, created whatever the depth-test setting; its memory
    // belongs to the framework.
    VkImage depthImage = VK_NULL_HANDLE;
    KstSwapchainConfig swapchainConfig;
};

// Instance, surface, physical device, queue family, device, queue, swapchain with its images, the
// depth image and the framework's swapchain description. Every failed check is fatal.
VulkanBringUp bringUpVulkan(GLFWwindow* window, int width, int height, bool depthTest);

// At shut-down the depth image goes before the framework, the rest after it.
void destroySwapchainDepthImage(VulkanBringUp& vulkan);
// Swapchain, device, surface and instance, in this order.
void tearDownVulkan(VulkanBringUp& vulkan);
