// Proves the validation gate. Without an argument this program does valid work: it creates a buffer and fills
// it twice, with a barrier between the two writes. "--deliberate-error" makes a wrong call instead (a buffer
// without any usage), which the layer's core checks report; "--deliberate-hazard" leaves out the barrier, a
// write-after-write hazard that only synchronization validation sees.
#include <exception>
#include <iostream>
#include <string>

#include "OneTimeCommands.h"
#include "VulkanTestFixture.h"

namespace {

void createBufferWithUsage(VkDevice device, VkBufferUsageFlags usage)
{
    VkBufferCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = 64;
    info.usage = usage;
    VkBuffer buffer = VK_NULL_HANDLE;
    if (vkCreateBuffer(device, &info, nullptr, &buffer) == VK_SUCCESS)
        vkDestroyBuffer(device, buffer, nullptr);
}

// Two transfer writes to the whole of one buffer in one command buffer, ordered by a barrier or not at all.
void fillBufferTwice(const VulkanBringUp& vulkan, bool barrierBetween)
{
    const VkBuffer buffer = kstCreateHostCoherentBufferWithBackingMemory(64, VK_BUFFER_USAGE_TRANSFER_DST_BIT);
    const OneTimeCommandPool pool(vulkan.device, vulkan.queueFamilyIndex);
    runOneTimeCommands(vulkan.device, vulkan.queue, pool.handle(), [&](VkCommandBuffer commands) {
        vkCmdFillBuffer(commands, buffer, 0, VK_WHOLE_SIZE, 0x11111111);
        if (barrierBetween) {
            VkMemoryBarrier writeBeforeWrite{};
            writeBeforeWrite.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
            writeBeforeWrite.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            writeBeforeWrite.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 1,
                                 &writeBeforeWrite, 0, nullptr, 0, nullptr);
        }
        vkCmdFillBuffer(commands, buffer, 0, VK_WHOLE_SIZE, 0x22222222);
    });
    kstDestroyHostCoherentBufferAndItsBackingMemory(buffer);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string fault = argc > 1 ? argv[1] : "";
    if (!fault.empty() && fault != "--deliberate-error" && fault != "--deliberate-hazard") {
        std::cerr << "usage: " << argv[0] << " [--deliberate-error | --deliberate-hazard]\n";
        return 2;
    }
    try {
        VulkanTestContext context;
        const VulkanBringUp& vulkan = context.vulkan();
        createBufferWithUsage(vulkan.device, fault == "--deliberate-error" ? 0 : VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
        fillBufferTwice(vulkan, fault != "--deliberate-hazard");
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
