/*
 * Records commands once and runs them to completion: create a pool, begin a buffer from it,
 * record, then submitAndWait. Any failing Vulkan call becomes a runtime error naming that call.
 */
#include "OneTimeCommands.h"

#include <stdexcept>
#include <string>

#include "Utils/CommandSubmission.h"

namespace {

void require(VkResult result, const char* what)
{
    if (result != VK_SUCCESS)
        throw std::runtime_error(std::string("one-time commands: ") + what + " failed");
}

} // namespace

OneTimeCommandPool::OneTimeCommandPool(VkDevice device, uint32_t queueFamilyIndex) : device_(device)
{
    VkCommandPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    poolInfo.queueFamilyIndex = queueFamilyIndex;
    // If this throws, the destructor does not run, and there is no pool to destroy.
    require(vkCreateCommandPool(device, &poolInfo, nullptr, &pool_), "vkCreateCommandPool");
}

OneTimeCommandPool::~OneTimeCommandPool()
{
    vkDestroyCommandPool(device_, pool_, nullptr);
}

VkCommandBuffer beginOneTimeCommandBuffer(VkDevice device, VkCommandPool pool)
{
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    require(allocatePrimaryCommandBuffer(device, pool, &commandBuffer), "vkAllocateCommandBuffers");
    require(beginOneTimeSubmit(commandBuffer), "vkBeginCommandBuffer");
    return commandBuffer;
}

void submitAndWait(VkDevice device, VkQueue queue, VkCommandBuffer commandBuffer)
{
    require(vkEndCommandBuffer(commandBuffer), "vkEndCommandBuffer");
    VkFence fence = VK_NULL_HANDLE;
    require(createFence(device, 0, &fence), "vkCreateFence");
    require(submitCommandBuffer(queue, commandBuffer, fence), "vkQueueSubmit");
    // Waits without a time limit. Only after the signal may the fence be destroyed, since the
    // queue is then done with it; the command buffer stays allocated until its pool goes.
    require(vkWaitForFences(device, 1, &fence, VK_TRUE, UINT64_MAX), "vkWaitForFences");
    vkDestroyFence(device, fence, nullptr);
}
