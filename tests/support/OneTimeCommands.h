#pragma once
// One-time command buffers for tests: recorded, submitted alone, waited for on a fence of their own and freed.
// A step that fails raises std::runtime_error naming the Vulkan call.
#include <vulkan/vulkan.h>

// A command pool of one queue family for one-time command buffers, destroyed with it.
class OneTimeCommandPool {
public:
    OneTimeCommandPool(VkDevice device, uint32_t queueFamilyIndex);
    ~OneTimeCommandPool();
    OneTimeCommandPool(const OneTimeCommandPool&) = delete;
    OneTimeCommandPool& operator=(const OneTimeCommandPool&) = delete;
    VkCommandPool handle() const { return pool_; }

private:
    VkDevice device_;
    VkCommandPool pool_ = VK_NULL_HANDLE;
};

VkCommandBuffer beginOneTimeCommandBuffer(VkDevice device, VkCommandPool pool);
// Ends the command buffer, submits it and waits on a fence until the GPU has run it.
void submitAndWait(VkDevice device, VkQueue queue, VkCommandBuffer commandBuffer);

// Runs `record` in a one-time command buffer and waits until the GPU has finished it.
template <typename Record>
void runOneTimeCommands(VkDevice device, VkQueue queue, VkCommandPool pool, Record record)
{
    VkCommandBuffer commandBuffer = beginOneTimeCommandBuffer(device, pool);
    record(commandBuffer);
    submitAndWait(device, queue, commandBuffer);
    vkFreeCommandBuffers(device, pool, 1, &commandBuffer);
}
