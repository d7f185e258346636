/*
 * Saves a rendered image by copying it on the GPU into a linear, host-visible image, then reading
 * that through a mapping and writing it as PPM. saveScreenshotPpm runs the steps in order and
 * keeps the Vulkan objects in one ScreenshotObjects, so an early return releases what was made so
 * far. A fence is waited on before the memory is read. The file's bytes are built whole in memory
 * and then handed to replaceFileWhole.
 */
#include "ScreenshotPpm.h"

#include <iostream>
#include <limits>
#include <sstream>

#include "CommandSubmission.h"
#include "ImageLayoutTransition.h"
#include "KstLog.h"
#include "MemoryTypeSearch.h"
#include "WholeFileReplace.h"

namespace {

// Everything one screenshot creates, released in this order whatever step it got to.
struct ScreenshotObjects {
    // Borrowed from the caller and not destroyed here.
    VkDevice device;
    VkCommandPool commandPool = VK_NULL_HANDLE;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE;
    const uint8_t* mapped = nullptr;

    explicit ScreenshotObjects(VkDevice device) : device(device) {}
    ScreenshotObjects(const ScreenshotObjects&) = delete;
    ScreenshotObjects& operator=(const ScreenshotObjects&) = delete;
    // Destroying or freeing VK_NULL_HANDLE does nothing, so those calls need no test. Freeing a
    // command buffer needs a valid pool and unmapping needs mapped memory, so these two are
    // guarded. The command buffer must go before its pool.
    ~ScreenshotObjects()
    {
        vkDestroyFence(device, fence, nullptr);
        if (commandBuffer != VK_NULL_HANDLE)
            vkFreeCommandBuffers(device, commandPool, 1, &commandBuffer);
        if (mapped != nullptr)
            vkUnmapMemory(device, memory);
        vkFreeMemory(device, memory, nullptr);
        vkDestroyImage(device, image, nullptr);
        vkDestroyCommandPool(device, commandPool, nullptr);
    }
};

// Reports the call's result; true when the screenshot can go on.
bool reported(VkResult result, int line)
{
    kst::checkVulkanResult(result, __FILE__, line);
    // Vulkan's error codes are negative; zero and the positive status codes let the screenshot go
    // on.
    return result >= 0;
}

// In order: aspect, first mip level, level count, first layer, layer count.
constexpr VkImageSubresourceRange colorLevelZero{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};

bool createHostReadableImage(ScreenshotObjects& objects, uint32_t width, uint32_t height,
                             VkPhysicalDevice physicalDevice)
{
    VkImageCreateInfo imageInfo{};
    imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    // vkCmdCopyImage moves texels without converting them, so a B8G8R8A8 source keeps its byte
    // order here and writePpm has to swap red and blue.
    imageInfo.format = VK_FORMAT_R8G8B8A8_UNORM;
    imageInfo.extent = {width, height, 1};
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
    // Linear tiling lays texels out in rows that the host can address by offset and rowPitch; with
    // optimal tiling the order is up to the driver.
    imageInfo.tiling = VK_IMAGE_TILING_LINEAR;
    imageInfo.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (!reported(vkCreateImage(objects.device, &imageInfo, nullptr, &objects.image), __LINE__))
        return false;

    VkMemoryRequirements requirements;
    vkGetImageMemoryRequirements(objects.device, objects.image, &requirements);
    VkMemoryAllocateInfo allocateInfo{};
    allocateInfo.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocateInfo.allocationSize = requirements.size;
    // Host-visible memory can be mapped; host-coherent memory spares the
    // vkInvalidateMappedMemoryRanges call before reading.
    allocateInfo.memoryTypeIndex =
        findMemoryTypeIndex(requirements.memoryTypeBits, physicalDevice,
                            VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    if (!reported(vkAllocateMemory(objects.device, &allocateInfo, nullptr, &objects.memory), __LINE__))
        return false;
    return reported(vkBindImageMemory(objects.device, objects.image, objects.memory, 0), __LINE__);
}

// Records the copy of srcImage into the host-readable image, leaving srcImage as it found it.
void recordCopy(VkCommandBuffer commandBuffer, VkImage srcImage, VkImage dstImage, uint32_t width, uint32_t height)
{
    // The frame that drew the image may still be writing it.
    recordImageLayoutTransition(commandBuffer, srcImage, colorLevelZero,
                                {VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                                 VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
                                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_READ_BIT});
    // The undefined old layout discards the contents, which the copy overwrites in full, so there
    // is no earlier write to wait for and the source access is 0.
    recordImageLayoutTransition(commandBuffer, dstImage, colorLevelZero,
                                {VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                 VK_PIPELINE_STAGE_TRANSFER_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                 VK_ACCESS_TRANSFER_WRITE_BIT});

    VkImageCopy region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.extent = {width, height, 1};
    vkCmdCopyImage(commandBuffer, srcImage, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, dstImage,
                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);

    // The general layout lets the host read the linear image. The barrier also makes the copy's
    // writes available to host reads, which waiting on the fence does not do by itself.
    recordImageLayoutTransition(commandBuffer, dstImage, colorLevelZero,
                                {VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_GENERAL,
                                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                                 VK_PIPELINE_STAGE_HOST_BIT, VK_ACCESS_HOST_READ_BIT});
    recordImageLayoutTransition(commandBuffer, srcImage, colorLevelZero,
                                {VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_READ_BIT,
                                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_MEMORY_READ_BIT});
}

// Blocks until the GPU has run the copy: the fence starts unsignaled and the wait uses the longest
// timeout there is.
bool submitAndWait(ScreenshotObjects& objects, VkQueue queue)
{
    if (!reported(createFence(objects.device, 0, &objects.fence), __LINE__))
        return false;
    if (!reported(submitCommandBuffer(queue, objects.commandBuffer, objects.fence), __LINE__))
        return false;
    return reported(vkWaitForFences(objects.device, 1, &objects.fence, VK_TRUE, std::numeric_limits<uint64_t>::max()),
                    __LINE__);
}

// Empty when written, else what went wrong.
std::string writePpmFile(const std::string& path, const uint8_t* pixels, uint32_t width, uint32_t height,
                         uint64_t rowPitch, bool blueFirst)
{
    std::ostringstream ppm;
    writePpm(ppm, pixels, width, height, rowPitch, blueFirst);
    return replaceFileWhole(path, ppm.str());
}

} // namespace

// Formats other than these three give false and are written as red first.
bool storesBlueFirst(VkFormat format)
{
    return format == VK_FORMAT_B8G8R8A8_SRGB || format == VK_FORMAT_B8G8R8A8_UNORM ||
           format == VK_FORMAT_B8G8R8A8_SNORM;
}

void writePpm(std::ostream& out, const uint8_t* pixels, uint32_t width, uint32_t height, uint64_t rowPitch,
              bool blueFirst)
{
    out << "P6\n" << width << "\n" << height << "\n" << 255 << "\n";
    // Byte offsets within a texel: with blueFirst, the bytes 10 20 30 255 are written as 30 20 10.
    const int red = blueFirst ? 2 : 0;
    const int blue = blueFirst ? 0 : 2;
    for (uint32_t y = 0; y < height; ++y) {
        // Rows may be padded, so each start comes from rowPitch: with width 3 and rowPitch 16, row
        // 1 starts at byte 16 and bytes 12 to 15 are skipped.
        const uint8_t* pixel = pixels + y * rowPitch;
        for (uint32_t x = 0; x < width; ++x, pixel += 4) {
            const char rgb[3] = {static_cast<char>(pixel[red]), static_cast<char>(pixel[1]),
                                 static_cast<char>(pixel[blue])};
            out.write(rgb, 3);
        }
    }
}

void saveScreenshotPpm(std::string baseName, VkImage srcImage, uint32_t width, uint32_t height, VkFormat format,
                       VkDevice device, VkPhysicalDevice physicalDevice, VkQueue queue, uint32_t queueFamilyIndex)
{
    ScreenshotObjects objects(device);
    VkCommandPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    // Must be the family of queue, because a command buffer can only be submitted to a queue of
    // its pool's family.
    poolInfo.queueFamilyIndex = queueFamilyIndex;
    if (vkCreateCommandPool(device, &poolInfo, nullptr, &objects.commandPool) != VK_SUCCESS)
        return;
    if (!reported(allocatePrimaryCommandBuffer(device, objects.commandPool, &objects.commandBuffer), __LINE__))
        return;

    if (!createHostReadableImage(objects, width, height, physicalDevice))
        return;
    beginOneTimeSubmit(objects.commandBuffer);
    recordCopy(objects.commandBuffer, srcImage, objects.image, width, height);
    vkEndCommandBuffer(objects.commandBuffer);
    if (!submitAndWait(objects, queue))
        return;

    const VkImageSubresource subresource{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
    VkSubresourceLayout layout;
    // The driver decides where the first row starts and how far apart rows are, so both are
    // queried instead of being derived from width.
    vkGetImageSubresourceLayout(device, objects.image, &subresource, &layout);
    void* mapped = nullptr;
    if (!reported(vkMapMemory(device, objects.memory, 0, VK_WHOLE_SIZE, 0, &mapped), __LINE__))
        return;
    // From here on the destructor unmaps the memory.
    objects.mapped = static_cast<const uint8_t*>(mapped);

    const std::string path = baseName + ".ppm";
    const std::string problem =
        writePpmFile(path, objects.mapped + layout.offset, width, height, layout.rowPitch, storesBlueFirst(format));
    if (!problem.empty()) {
        KST_LOG_ERROR("Couldn't write the screenshot to file[" + path + "]: " + problem);
        return;
    }
    std::cout << "Screenshot saved to disk" << std::endl;
}
