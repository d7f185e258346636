/*
 * Loads a DDS file with its full mip chain into a device-local image and returns the image with a
 * view of it. For each level the loader checks the size, fills a staging buffer and records a
 * transition, a copy and a second transition, all into one command buffer. A single submission
 * then runs them, and the calling thread waits on a fence before the command buffer and the
 * staging buffers go. LevelTransitions hides which of the two barrier interfaces is in use.
 */
#include "ImageView/DdsTexture.h"

#include <vector>

#include "ImageView/ImageViewCreation.h"
#include "KstLog.h"
#include "KstMemoryRules.h"
#include "PathUtils/PathUtils.h"
#include "Utils/CommandSubmission.h"
#include "Utils/ImageLayoutTransition.h"
#include "VulkanKestrel.h"

namespace {

// The copies need the transfer-destination bit and the shaders the sampled bit.
constexpr VkImageUsageFlags ddsImageUsage =
    VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;

VkImageSubresourceRange oneLevel(uint32_t level)
{
    // One mip level from the given one, and one array layer from layer 0.
    return {VK_IMAGE_ASPECT_COLOR_BIT, level, 1, 0, 1};
}

// Records the two layout transitions of one level, either through synchronization2 or the classic barrier.
class LevelTransitions {
public:
    // The function pointer is called only when useSynchronization2 is true, so it may be null
    // otherwise.
    LevelTransitions(VkCommandBuffer commandBuffer, VkImage image, bool useSynchronization2,
                     PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2)
        : commandBuffer_(commandBuffer), image_(image), useSynchronization2_(useSynchronization2),
          cmdPipelineBarrier2_(cmdPipelineBarrier2)
    {
    }

    void toTransferDestination(uint32_t level)
    {
        // An old layout of UNDEFINED lets the driver discard the level's contents, which is fine
        // because the copy overwrites the whole level. Nothing earlier touches the level, so there
        // is no stage or access to wait for.
        if (useSynchronization2_)
            record2(level, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_PIPELINE_STAGE_2_NONE,
                    VK_ACCESS_2_NONE, VK_PIPELINE_STAGE_2_COPY_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT);
        else
            recordImageLayoutTransition(commandBuffer_, image_, oneLevel(level),
                                        {VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                         VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                         VK_ACCESS_TRANSFER_WRITE_BIT});
    }

    void toShaderReadOnly(uint32_t level)
    {
        // Must be recorded after the level's copy, whose write it waits for. No destination stage
        // is named because nothing later in this command buffer reads the level; submitAndWait
        // holds the caller back until the work is done.
        if (useSynchronization2_)
            record2(level, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                    VK_PIPELINE_STAGE_2_COPY_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_2_NONE,
                    VK_ACCESS_2_NONE);
        else
            recordImageLayoutTransition(commandBuffer_, image_, oneLevel(level),
                                        {VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                                         VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                                         VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0});
    }

private:
    void record2(uint32_t level, VkImageLayout oldLayout, VkImageLayout newLayout, VkPipelineStageFlags2 srcStage,
                 VkAccessFlags2 srcAccess, VkPipelineStageFlags2 dstStage, VkAccessFlags2 dstAccess)
    {
        VkImageMemoryBarrier2 barrier =
            imageLayoutBarrier<VkImageMemoryBarrier2>(image_, oneLevel(level), oldLayout, newLayout);
        barrier.srcStageMask = srcStage;
        barrier.srcAccessMask = srcAccess;
        barrier.dstStageMask = dstStage;
        barrier.dstAccessMask = dstAccess;
        VkDependencyInfo dependency{};
        dependency.sType = VK_STRUCTURE_TYPE_DEPENDENCY_INFO;
        dependency.imageMemoryBarrierCount = 1;
        // Pointing at a local is enough, as the barrier is read while the command is being
        // recorded.
        dependency.pImageMemoryBarriers = &barrier;
        cmdPipelineBarrier2_(commandBuffer_, &dependency);
    }

    VkCommandBuffer commandBuffer_;
    VkImage image_;
    bool useSynchronization2_;
    PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2_;
};

VkCommandBuffer beginUploadCommands(VkDevice device, VkCommandPool commandPool, const std::string& path)
{
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    // The path serves only the error message here, as it does in submitAndWait.
    KST_CHECK_VK_OR_FATAL(allocatePrimaryCommandBuffer(device, commandPool, &commandBuffer),
                          "Unable to allocate the command buffer that uploads the DDS image file [" + path + "]");
    beginOneTimeSubmit(commandBuffer);
    return commandBuffer;
}

// One submission guarded by a fence of its own; returns once the GPU has run it.
void submitAndWait(VkDevice device, VkQueue queue, VkCommandBuffer commandBuffer, const std::string& path)
{
    VkFence fence = VK_NULL_HANDLE;
    KST_CHECK_VK_OR_FATAL(createFence(device, 0, &fence),
                          "Unable to create the fence that guards the upload of the DDS image file [" + path + "]");
    KST_CHECK_VK_OR_FATAL(submitCommandBuffer(queue, commandBuffer, fence),
                          "Unable to submit the upload of the DDS image file [" + path + "]");
    // There is no timeout, so the call blocks until the GPU has finished. Only then may the fence
    // be destroyed.
    KST_CHECK_VK_OR_FATAL(vkWaitForFences(device, 1, &fence, VK_TRUE, UINT64_MAX),
                          "Waiting for the upload of the DDS image file [" + path + "] failed");
    vkDestroyFence(device, fence, nullptr);
}

} // namespace

DdsTexture loadDdsTexture(VkDevice device, VkQueue queue, VkCommandPool commandPool, std::string path,
                          bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2)
{
    // From here on the path is the resolved one, which the error messages show as well.
    path = findTexturePaths({path}).front();
    // The info and every level below come from one reading of the file.
    const KstDdsFileHold heldFile(path);
    const KstDdsImageInfo info = kstGetDdsImageInfo(path.c_str());
    DdsTexture texture;
    texture.image = kstCreateDeviceLocalImageWithBackingMemory(info.imageWidth, info.imageHeight, info.imageFormat,
                                                               ddsImageUsage, 1, 0);

    VkCommandBuffer commandBuffer = beginUploadCommands(device, commandPool, path);
    LevelTransitions transitions(commandBuffer, texture.image, useSynchronization2, cmdPipelineBarrier2);
    // The framework made the image with this many levels.
    const uint32_t levels = kst::fullMipChainLength(info.imageWidth, info.imageHeight);
    // The size each level should have, halved on each pass and never below 1. A 256 x 64 image has
    // 9 levels: 128 x 32 follows, later 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
    uint32_t expectedWidth = info.imageWidth;
    uint32_t expectedHeight = info.imageHeight;
    VkFormat format = info.imageFormat;
    std::vector<VkBuffer> stagingBuffers;
    for (uint32_t level = 0; level < levels; ++level) {
        const KstDdsImageInfo levelInfo = kstGetDdsImageLevelInfo(path.c_str(), level);
        // The copy's extent comes from the file's level, so a level of another size would not
        // match the image's own mip level.
        if (levelInfo.imageWidth != expectedWidth || levelInfo.imageHeight != expectedHeight)
            KST_FATAL("kstGetDdsImageLevelInfo for level " + std::to_string(level) + " returned an image with width=" +
                      std::to_string(levelInfo.imageWidth) + ", height=" + std::to_string(levelInfo.imageHeight) +
                      " instead of the expected width=" + std::to_string(expectedWidth) +
                      ", height=" + std::to_string(expectedHeight) + ".");
        expectedWidth = expectedWidth > 1 ? expectedWidth >> 1 : 1;
        expectedHeight = expectedHeight > 1 ? expectedHeight >> 1 : 1;
        // The view made at the end takes the format of the last level read.
        format = levelInfo.imageFormat;

        // The copy is only recorded in this loop and reads the buffer when the GPU runs it, so the
        // buffers are collected and kept until after the wait.
        stagingBuffers.push_back(kstLoadDdsImageLevelIntoHostCoherentBuffer(path.c_str(), level));
        transitions.toTransferDestination(level);
        // The zeroed fields mean that the data starts at the buffer's first byte, with rows
        // tightly packed.
        VkBufferImageCopy region{};
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, level, 0, 1};
        region.imageExtent = {levelInfo.imageWidth, levelInfo.imageHeight, 1};
        vkCmdCopyBufferToImage(commandBuffer, stagingBuffers.back(), texture.image,
                               VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
        transitions.toShaderReadOnly(level);
    }
    vkEndCommandBuffer(commandBuffer);

    submitAndWait(device, queue, commandBuffer, path);
    // Neither the command buffer nor the staging buffers may be released while the submission is
    // pending, so both follow the wait.
    vkFreeCommandBuffers(device, commandPool, 1, &commandBuffer);
    for (VkBuffer stagingBuffer : stagingBuffers)
        kstDestroyHostCoherentBufferAndItsBackingMemory(stagingBuffer);

    texture.view = createImageView(device, texture.image, format);
    return texture;
}

VkImageView createImageView(VkDevice device, VkImage image, VkFormat format)
{
    // VK_REMAINING_MIP_LEVELS spares the caller a level count. A failure here takes the fatal
    // path, not an exception.
    return create2DImageView(device, image, format, VK_IMAGE_ASPECT_COLOR_BIT, VK_REMAINING_MIP_LEVELS,
                             CreationFailure::fatalAfterCheckLine("Unable to create an image view for a DDS texture"));
}
