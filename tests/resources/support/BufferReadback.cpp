#include "BufferReadback.h"

#include <cstring>
#include <stdexcept>

#include "OneTimeCommands.h"
#include "texture/MemoryTypeChoice.h"

std::vector<uint8_t> readBufferBytes(const VulkanBringUp& vulkan, VkCommandPool pool, VkBuffer buffer,
                                     VkDeviceSize size)
{
    VkBufferCreateInfo bufferInfo{};
    bufferInfo.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    bufferInfo.size = size;
    bufferInfo.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    VkBuffer readback = VK_NULL_HANDLE;
    if (vkCreateBuffer(vulkan.device, &bufferInfo, nullptr, &readback) != VK_SUCCESS)
        throw std::runtime_error("readback buffer not created");
    VkMemoryRequirements requirements{};
    vkGetBufferMemoryRequirements(vulkan.device, readback, &requirements);
    VkMemoryAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocation.allocationSize = requirements.size;
    allocation.memoryTypeIndex =
        firstMemoryTypeWithAllFlags(vulkan.physicalDevice, requirements.memoryTypeBits,
                                    VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    VkDeviceMemory memory = VK_NULL_HANDLE;
    if (vkAllocateMemory(vulkan.device, &allocation, nullptr, &memory) != VK_SUCCESS)
        throw std::runtime_error("readback memory not allocated");
    vkBindBufferMemory(vulkan.device, readback, memory, 0);

    runOneTimeCommands(vulkan.device, vulkan.queue, pool, [&](VkCommandBuffer commandBuffer) {
        const VkBufferCopy region{0, 0, size};
        vkCmdCopyBuffer(commandBuffer, buffer, readback, 1, &region);
        VkMemoryBarrier toHost{};
        toHost.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
        toHost.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        toHost.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
        vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &toHost,
                             0, nullptr, 0, nullptr);
    });

    std::vector<uint8_t> bytes(size);
    void* mapped = nullptr;
    vkMapMemory(vulkan.device, memory, 0, size, 0, &mapped);
    std::memcpy(bytes.data(), mapped, size);
    vkUnmapMemory(vulkan.device, memory);
    vkDestroyBuffer(vulkan.device, readback, nullptr);
    vkFreeMemory(vulkan.device, memory, nullptr);
    return bytes;
}
