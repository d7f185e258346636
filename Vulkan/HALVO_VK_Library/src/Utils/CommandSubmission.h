#pragma once
// The steps of recording a command buffer and submitting it once. Each returns the Vulkan result: what a
// failure means (ignored, reported, fatal) differs from caller to caller, so the caller judges it.
#include <vulkan/vulkan.h>

VkResult allocatePrimaryCommandBuffer(VkDevice device, VkCommandPool pool, VkCommandBuffer* commandBuffer);
// Begins the command buffer for a single submission.
VkResult beginOneTimeSubmit(VkCommandBuffer commandBuffer);
VkResult createFence(VkDevice device, VkFenceCreateFlags flags, VkFence* fence);
// The one command buffer alone, without semaphores; fence may be VK_NULL_HANDLE.
VkResult submitCommandBuffer(VkQueue queue, VkCommandBuffer commandBuffer, VkFence fence);
