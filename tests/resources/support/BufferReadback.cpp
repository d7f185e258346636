/*
 * Brings the contents of a GPU buffer back to the host for tests to compare. readBufferBytes
 * creates a temporary ReadbackBuffer, has the GPU copy into it, and then maps its memory to fill a
 * vector. A Vulkan result passed to require becomes a std::runtime_error naming the call unless it
 * is VK_SUCCESS.
 */
#include "BufferReadback.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "OneTimeCommands.h"
#include "ImageView/MemoryTypeChoice.h"

namespace {

void require(VkResult result, const char* what)
{
    if (result != VK_SUCCESS)
        throw std::runtime_error(std::string("readback buffer: ") + what + " failed");
}

} // namespace

ReadbackBuffer::ReadbackBuffer(const VulkanBringUp& vulkan, VkDeviceSize size) : device_(vulkan.device)
{
    VkBufferCreateInfo bufferInfo{};
    bufferInfo.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    bufferInfo.size = size;
    bufferInfo.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    require(vkCreateBuffer(device_, &bufferInfo, nullptr, &buffer_), "vkCreateBuffer");
    VkMemoryRequirements requirements{};
    vkGetBufferMemoryRequirements(device_, buffer_, &requirements);
    VkMemoryAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    // The required size can exceed the requested one through alignment, so it is the one to
    // allocate.
    allocation.allocationSize = requirements.size;
    // Coherent memory lets read() do without vkInvalidateMappedMemoryRanges.
    allocation.memoryTypeIndex =
        firstMemoryTypeWithAllFlags(vulkan.physicalDevice, requirements.memoryTypeBits,
                                    VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    require(vkAllocateMemory(device_, &allocation, nullptr, &memory_), "vkAllocateMemory");
    require(vkBindBufferMemory(device_, buffer_, memory_, 0), "vkBindBufferMemory");
}

ReadbackBuffer::~ReadbackBuffer()
{
    // The buffer goes before the memory it is bound to.
    vkDestroyBuffer(device_, buffer_, nullptr);
    vkFreeMemory(device_, memory_, nullptr);
}

void ReadbackBuffer::read(void* destination, VkDeviceSize size) const
{
    void* mapped = nullptr;
    // The size must be above zero and within the allocation, as vkMapMemory demands.
    require(vkMapMemory(device_, memory_, 0, size, 0, &mapped), "vkMapMemory");
    std::memcpy(destination, mapped, size);
    vkUnmapMemory(device_, memory_);
}

std::vector<uint8_t> readBufferBytes(const VulkanBringUp& vulkan, VkCommandPool pool, VkBuffer buffer,
                                     VkDeviceSize size)
{
    const ReadbackBuffer readback(vulkan, size);
    runOneTimeCommands(vulkan.device, vulkan.queue, pool, [&](VkCommandBuffer commandBuffer) {
        const VkBufferCopy region{0, 0, size};
        vkCmdCopyBuffer(commandBuffer, buffer, readback.buffer(), 1, &region);
        // Makes the copy's writes visible to host reads; waiting for the commands to finish does
        // not do that by itself.
        VkMemoryBarrier toHost{};
        toHost.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
        toHost.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        toHost.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
        vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &toHost,
                             0, nullptr, 0, nullptr);
    });
    std::vector<uint8_t> bytes(size);
    // Relies on the commands above having completed by now.
    readback.read(bytes.data(), size);
    return bytes;
}
