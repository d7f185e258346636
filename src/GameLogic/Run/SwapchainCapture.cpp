/*
 * Copies the swapchain's images, format, usage and size, with the device and queue handles, into a
 * plain value. The copy owns no Vulkan object and is of use only while the swapchain and device
 * exist.
 */
#include "GameLogic/Run/SwapchainCapture.h"

#include "vulkanInitialization/VulkanBringUp.h"

SwapchainCapture swapchainCaptureOf(const VulkanBringUp& vulkan)
{
    SwapchainCapture capture;
    capture.swapchainImages = vulkan.swapchainImages;
    capture.format = vulkan.surfaceFormat.format;
    capture.usage = vulkan.swapchainUsage;
    capture.width = vulkan.swapchainExtent.width;
    capture.height = vulkan.swapchainExtent.height;
    capture.device = vulkan.device;
    capture.physicalDevice = vulkan.physicalDevice;
    capture.queue = vulkan.queue;
    capture.queueFamilyIndex = vulkan.queueFamilyIndex;
    return capture;
}
