/*
 * Turns an image file into a texture that shaders can sample. The file is checked and decoded to
 * RGBA8 in host memory, copied through a staging buffer into a device-local image, and given a
 * view and a sampler. createTexture runs these stages and adds the file's name to errors that lack
 * it. The upload uses three command buffers, for the transition, the copy and the second
 * transition, and each is submitted and waited for before the next is recorded.
 */
#include "ImageView/TextureUploadContext.h"

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <stb_image.h>

#include "KstLog.h"
#include "files/RegularFile.h"
#include "Utils/CommandSubmission.h"
#include "Utils/ImageLayoutTransition.h"
#include "ImageView/ImageStructure.h"
#include "ImageView/MemoryTypeChoice.h"
#include "ImageView/ImageViewCreation.h"
#include "ImageView/Sampler.h"

namespace {

// Four bytes per texel, matching the STBI_rgb_alpha decode and the factor 4 in the staging size.
// The image and its view must use the same format.
constexpr VkFormat textureFormat = VK_FORMAT_R8G8B8A8_SRGB;

// stb's pixels have to go back through stbi_image_free, so the unique_ptr needs this deleter
// instead of delete.
struct PixelsRelease {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// Owns width * height * 4 bytes of pixels, in rows without padding.
struct DecodedImage {
    std::unique_ptr<stbi_uc, PixelsRelease> pixels;
    uint32_t width = 0;
    uint32_t height = 0;
};

const char* const loadFailure = "failed to load texture image!";

// Being noreturn, it can end a branch in decode without a return after it. The reason is either
// stb's own or one from imageStructureFault.
[[noreturn]] void failToDecode(const std::string& path, const std::string& reason)
{
    throw kst::ErrorWithDetail(loadFailure,
                               "The file " + path + " is not a JPG or PNG image that can be decoded (" + reason + ")");
}

// An image beyond the device's largest 2D image is invalid, and some drivers go on with it regardless. Its size is
// known from the file's header, before its pixels are decoded.
void requireWithinImageLimit(int width, int height, const std::string& path, VkPhysicalDevice physicalDevice)
{
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(physicalDevice, &properties);
    const uint32_t largest = properties.limits.maxImageDimension2D;
    // The limit is inclusive: where it is 16384, a 16384 x 16384 image passes and a 16385 x 1
    // image is refused.
    if (uint32_t(width) > largest || uint32_t(height) > largest)
        throw std::runtime_error("texture image " + path + " is too large (" + std::to_string(width) + " x " +
                                 std::to_string(height) + "), the device allows at most " + std::to_string(largest) +
                                 " x " + std::to_string(largest) + "!");
}

// Runs the cheap checks first, so that a missing, oversized, cut or too large file is refused
// before memory for its pixels is allocated.
DecodedImage decode(const std::string& path, VkPhysicalDevice physicalDevice)
{
    const std::optional<std::vector<uint8_t>> file = kst::files::readRegularFile(path);
    if (!file)
        throw kst::ErrorWithDetail(loadFailure, "The file " + path + " does not exist or is not a regular file");
    // stb takes the length as an int.
    if (file->size() > size_t(std::numeric_limits<int>::max()))
        throw kst::ErrorWithDetail(loadFailure, "The file " + path + " is larger than the 2 GiB an image may have");
    const int length = int(file->size());
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    // Reads only the header, which gives the size needed for the limit check below.
    if (!stbi_info_from_memory(file->data(), length, &width, &height, &channelsInFile))
        failToDecode(path, stbi_failure_reason());
    // A null result also covers formats other than JPEG and PNG, which are then left to stb's
    // decoder.
    if (const char* fault = imageStructureFault(file->data(), file->size()))
        failToDecode(path, fault);
    requireWithinImageLimit(width, height, path, physicalDevice);
    DecodedImage decoded;
    // STBI_rgb_alpha forces four channels whatever channelsInFile reports, so an RGB file gains an
    // opaque alpha.
    decoded.pixels.reset(
        stbi_load_from_memory(file->data(), length, &width, &height, &channelsInFile, STBI_rgb_alpha));
    if (decoded.pixels == nullptr)
        failToDecode(path, stbi_failure_reason());
    decoded.width = static_cast<uint32_t>(width);
    decoded.height = static_cast<uint32_t>(height);
    return decoded;
}

VkImageSubresourceRange singleColorLevel()
{
    return {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
}

// The two transitions of an upload, before and after the copy.
ImageLayoutTransition uploadTransition(VkImageLayout oldLayout, VkImageLayout newLayout)
{
    // UNDEFINED lets the old contents be discarded, so there is no earlier access to wait for; the
    // barrier only has to precede the copy's writes.
    if (oldLayout == VK_IMAGE_LAYOUT_UNDEFINED && newLayout == VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL)
        return {oldLayout, newLayout, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT,
                VK_ACCESS_TRANSFER_WRITE_BIT};
    // Makes the copy's writes visible to fragment shader reads. Sampling in another shader stage
    // would need that stage added here.
    if (oldLayout == VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL && newLayout == VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL)
        return {oldLayout, newLayout, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_ACCESS_SHADER_READ_BIT};
    // This is a logic_error, not a runtime_error, so the runtime_error handler in createTexture
    // does not wrap it.
    throw std::invalid_argument("unsupported layout transition!");
}

} // namespace

// Handles are stored in the texture as soon as they exist and are not released here on failure;
// the holder passes the texture to destroyTexture, which needs its device field set.
void TextureUploadContext::createTexture(std::string path, Texture* texture)
{
    try {
        createTextureImage(path, &texture->image, &texture->memory);
        texture->view = create2DImageView(device, texture->image, textureFormat, VK_IMAGE_ASPECT_COLOR_BIT, 1,
                                          CreationFailure::raised("failed to create texture image view!"));
        texture->sampler = createTextureSampler(physicalDevice, device, VK_FILTER_LINEAR);
    } catch (const kst::PrintedError&) {
        throw;
    } catch (const kst::ErrorWithDetail&) {
        // These errors already carry a detail text, so they pass through instead of being wrapped
        // a second time.
        throw;
    } catch (const std::runtime_error& error) {
        // The fixed texts of the Vulkan steps name no file.
        if (std::string(error.what()).find(path) != std::string::npos)
            throw;
        // For example, "failed to create image!" keeps its text and gains the path as detail,
        // while the size limit error already contains the path and was rethrown above.
        throw kst::ErrorWithDetail(error.what(), "while loading the texture image " + path);
    }
}

void TextureUploadContext::createTextureImage(std::string path, VkImage* image, VkDeviceMemory* memory)
{
    // Decoding comes before any Vulkan object is created, so a bad file leaves nothing on the
    // device.
    DecodedImage decoded = decode(path, physicalDevice);
    const uint32_t width = decoded.width;
    const uint32_t height = decoded.height;
    // The cast makes the product 64 bits wide: 32768 x 32768 x 4 is 2^32, which would wrap to 0 in
    // 32 bits.
    const VkDeviceSize size = VkDeviceSize(width) * height * 4;

    VkBufferCreateInfo bufferInfo{};

    bufferInfo.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    bufferInfo.size = size;
    bufferInfo.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    bufferInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    VkBuffer stagingBuffer = VK_NULL_HANDLE;
    if (vkCreateBuffer(device, &bufferInfo, nullptr, &stagingBuffer) != VK_SUCCESS)
        throw std::runtime_error("failed to create buffer!");
    VkMemoryRequirements bufferRequirements{};
    vkGetBufferMemoryRequirements(device, stagingBuffer, &bufferRequirements);
    VkMemoryAllocateInfo bufferAllocation{};
    bufferAllocation.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    // The required size can be larger than the buffer's own because of alignment, so the
    // allocation uses the requirement.
    bufferAllocation.allocationSize = bufferRequirements.size;
    // Host-coherent memory makes the write below visible to the device without an explicit flush.
    bufferAllocation.memoryTypeIndex = findMemoryTypeIndex(
        bufferRequirements.memoryTypeBits, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    VkDeviceMemory stagingMemory = VK_NULL_HANDLE;
    if (vkAllocateMemory(device, &bufferAllocation, nullptr, &stagingMemory) != VK_SUCCESS)
        throw std::runtime_error("failed to allocate buffer memory!");
    vkBindBufferMemory(device, stagingBuffer, stagingMemory, 0);
    void* mapped = nullptr;
    const VkResult mapResult = vkMapMemory(device, stagingMemory, 0, size, 0, &mapped);
    if (mapResult != VK_SUCCESS || mapped == nullptr) {
        KST_CHECK_VK_ON_FAILURE(mapResult);
        vkDestroyBuffer(device, stagingBuffer, nullptr);
        vkFreeMemory(device, stagingMemory, nullptr);
        KST_FATAL("Unable to map the staging memory for the texture image " + path);
    }
    std::memcpy(mapped, decoded.pixels.get(), size);
    vkUnmapMemory(device, stagingMemory);
    // Frees the decoded pixels early; the staging buffer now holds the only copy needed.
    decoded.pixels.reset();

    VkImageCreateInfo imageInfo{};

    imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    imageInfo.format = textureFormat;
    imageInfo.extent = {width, height, 1};
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
    // The texel layout of optimal tiling is up to the driver, so the pixels arrive by a buffer
    // copy and not by mapping the image.
    imageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
    imageInfo.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (vkCreateImage(device, &imageInfo, nullptr, image) != VK_SUCCESS)
        throw std::runtime_error("failed to create image!");
    VkMemoryRequirements imageRequirements{};
    vkGetImageMemoryRequirements(device, *image, &imageRequirements);
    VkMemoryAllocateInfo imageAllocation{};
    imageAllocation.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    imageAllocation.allocationSize = imageRequirements.size;
    imageAllocation.memoryTypeIndex =
        findMemoryTypeIndex(imageRequirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    if (vkAllocateMemory(device, &imageAllocation, nullptr, memory) != VK_SUCCESS)
        throw std::runtime_error("failed to allocate image memory!");
    vkBindImageMemory(device, *image, *memory, 0);

    // The copy below names TRANSFER_DST_OPTIMAL as the image's layout, so this transition has to
    // come first.
    transitionImageLayout(*image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    VkCommandBuffer commandBuffer = beginOneTimeCommands();
    // The zeroed buffer offset, row length and image height mean tightly packed rows from the
    // start of the buffer, which is how the pixels were written.
    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {width, height, 1};
    vkCmdCopyBufferToImage(commandBuffer, stagingBuffer, *image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    endOneTimeCommands(commandBuffer);
    transitionImageLayout(*image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    // The queue has been waited on after the copy, so the device no longer reads the staging
    // buffer.
    vkDestroyBuffer(device, stagingBuffer, nullptr);
    vkFreeMemory(device, stagingMemory, nullptr);
}

void TextureUploadContext::transitionImageLayout(VkImage image, VkImageLayout oldLayout, VkImageLayout newLayout)
{
    // Chosen before a command buffer is allocated, so an unsupported pair throws with nothing to
    // free.
    const ImageLayoutTransition transition = uploadTransition(oldLayout, newLayout);
    VkCommandBuffer commandBuffer = beginOneTimeCommands();
    recordImageLayoutTransition(commandBuffer, image, singleColorLevel(), transition);
    endOneTimeCommands(commandBuffer);
}

// Like binding and mapping, these steps are not checked: their results do not stop an upload.
VkCommandBuffer TextureUploadContext::beginOneTimeCommands()
{
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    allocatePrimaryCommandBuffer(device, commandPool, &commandBuffer);
    beginOneTimeSubmit(commandBuffer);
    return commandBuffer;
}

void TextureUploadContext::endOneTimeCommands(VkCommandBuffer commandBuffer)
{
    vkEndCommandBuffer(commandBuffer);
    submitCommandBuffer(queue, commandBuffer, VK_NULL_HANDLE);
    // Waits for all work on the queue, not just this submission. That is why no fence is passed,
    // and why the command buffer can be freed next.
    vkQueueWaitIdle(queue);
    vkFreeCommandBuffers(device, commandPool, 1, &commandBuffer);
}

uint32_t TextureUploadContext::findMemoryTypeIndex(uint32_t typeBits, VkMemoryPropertyFlags properties)
{
    return firstMemoryTypeWithAllFlags(physicalDevice, typeBits, properties);
}
