/*
 * Takes the common fields from imageLayoutBarrier and adds the access masks; the stages go to
 * vkCmdPipelineBarrier itself, since a VkImageMemoryBarrier has no fields for them.
 */
#include "ImageLayoutTransition.h"

void recordImageLayoutTransition(VkCommandBuffer commandBuffer, VkImage image, const VkImageSubresourceRange& range,
                                 const ImageLayoutTransition& transition)
{
    VkImageMemoryBarrier barrier =
        imageLayoutBarrier<VkImageMemoryBarrier>(image, range, transition.oldLayout, transition.newLayout);
    barrier.srcAccessMask = transition.srcAccess;
    barrier.dstAccessMask = transition.dstAccess;
    vkCmdPipelineBarrier(commandBuffer, transition.srcStage, transition.dstStage, 0, 0, nullptr, 0, nullptr, 1,
                         &barrier);
}
