#pragma once
#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

struct VulkanBringUp;

// The run's swapchain as the headless screenshot copies from it.
struct SwapchainCapture {
    std::vector<VkImage> swapchainImages; // in the swapchain's order
    VkFormat format = VK_FORMAT_UNDEFINED; // the surface format's format
    VkImageUsageFlags usage = 0;           // the usage the swapchain was created with
    uint32_t width = 0;
    uint32_t height = 0;
    VkDevice device = VK_NULL_HANDLE;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    uint32_t queueFamilyIndex = 0;
};

SwapchainCapture swapchainCaptureOf(const VulkanBringUp& vulkan);
