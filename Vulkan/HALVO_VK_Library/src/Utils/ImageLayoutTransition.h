#pragma once
// Image layout transitions recorded as one image memory barrier.
#include <type_traits>

#include <vulkan/vulkan.h>

// What a VkImageMemoryBarrier and a VkImageMemoryBarrier2 share: the two layouts, no queue family transfer,
// the image and its subresources. The caller adds the stages and accesses of its barrier kind.
template <typename Barrier>
Barrier imageLayoutBarrier(VkImage image, const VkImageSubresourceRange& range, VkImageLayout oldLayout,
                           VkImageLayout newLayout)
{
    static_assert(std::is_same_v<Barrier, VkImageMemoryBarrier> || std::is_same_v<Barrier, VkImageMemoryBarrier2>);
    Barrier barrier{};
    barrier.sType = std::is_same_v<Barrier, VkImageMemoryBarrier> ? VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER
                                                                    : VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER_2;
    barrier.oldLayout = oldLayout;
    barrier.newLayout = newLayout;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = range;
    return barrier;
}

struct ImageLayoutTransition {
    VkImageLayout oldLayout;
    VkImageLayout newLayout;
    VkPipelineStageFlags srcStage;
    VkAccessFlags srcAccess;
    VkPipelineStageFlags dstStage;
    VkAccessFlags dstAccess;
};

// One VkImageMemoryBarrier through vkCmdPipelineBarrier: no dependency flags, no memory or buffer barriers.
void recordImageLayoutTransition(VkCommandBuffer commandBuffer, VkImage image, const VkImageSubresourceRange& range,
                                 const ImageLayoutTransition& transition);
