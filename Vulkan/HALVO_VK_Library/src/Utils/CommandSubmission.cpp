/*
 * Thin wrappers that fill one Vulkan structure each and pass the call's result straight back. The
 * order of use is allocate, begin, record and end (both left to the caller), then submit, with a
 * fence from createFence if the caller wants to wait for completion.
 */
#include "CommandSubmission.h"

VkResult allocatePrimaryCommandBuffer(VkDevice device, VkCommandPool pool, VkCommandBuffer* commandBuffer)
{
    VkCommandBufferAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocation.commandPool = pool;
    allocation.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocation.commandBufferCount = 1;
    return vkAllocateCommandBuffers(device, &allocation, commandBuffer);
}

VkResult beginOneTimeSubmit(VkCommandBuffer commandBuffer)
{
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    return vkBeginCommandBuffer(commandBuffer, &begin);
}

VkResult createFence(VkDevice device, VkFenceCreateFlags flags, VkFence* fence)
{
    VkFenceCreateInfo fenceInfo{};
    fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    // Zero gives an unsignaled fence; VK_FENCE_CREATE_SIGNALED_BIT gives one whose first wait
    // returns at once.
    fenceInfo.flags = flags;
    return vkCreateFence(device, &fenceInfo, nullptr, fence);
}

VkResult submitCommandBuffer(VkQueue queue, VkCommandBuffer commandBuffer, VkFence fence)
{
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commandBuffer;
    return vkQueueSubmit(queue, 1, &submit, fence);
}
