#pragma once
// What the game records and presents, seen on the way to the Vulkan loader: this test program defines
// vkCmdDrawIndexed, vkCmdBindPipeline, vkCmdBindDescriptorSets and vkQueuePresentKHR itself, notes each call and hands it on to the
// loader's own function unchanged. Everything still runs on the real driver.
#include <cstdint>
#include <functional>
#include <vector>

#include <vulkan/vulkan.h>

struct RecordedDraw {
    VkCommandBuffer commandBuffer;
    uint32_t indexCount;
    uint32_t instanceCount;
    // What was bound on that command buffer when the draw was recorded: the graphics pipeline and set 0.
    VkPipeline pipeline;
    VkDescriptorSet set;
};

struct RecordedPresent {
    uint32_t imageIndex;
    std::vector<VkSemaphore> waitSemaphores;
};

namespace recorded {

// Every indexed draw since the last clear, in recording order.
const std::vector<RecordedDraw>& draws();
// The draws recorded into one command buffer.
std::vector<RecordedDraw> drawsInto(VkCommandBuffer commandBuffer);
// Images presented since the last clear: how many, and each in order with the semaphores its presentation waits on.
int presents();
const std::vector<RecordedPresent>& presentedImages();
void clear();

// Called inside vkQueuePresentKHR with the presented image's index, before the image is handed on: the frame's
// commands are submitted and the image is still the program's. An empty function removes the hook.
void setBeforePresent(std::function<void(uint32_t imageIndex)> hook);

} // namespace recorded
