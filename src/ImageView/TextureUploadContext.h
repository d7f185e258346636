#pragma once
// Loads JPG and PNG files into sampled textures. Every step waits until the queue is idle, so a texture is
// complete when createTexture returns. Failures raise std::runtime_error with a fixed text and log nothing,
// except a staging memory that cannot be mapped, which is fatal. Where the fixed text does not name the file,
// createTexture raises it as a kst::ErrorWithDetail that does, with the cause where one is known.
#include <cstdint>
#include <string>

#include <vulkan/vulkan.h>

#include "ImageView/Texture.h"

// Holds the entry point's handles without owning them.
struct TextureUploadContext {
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    VkCommandPool commandPool = VK_NULL_HANDLE; // one-time command buffers come from here

    // `path` is opened as given, relative to the working directory, and only when it is a regular file (anything
    // else is a missing file). Fills image, memory, view and sampler.
    void createTexture(std::string path, Texture* texture);
    void createTextureImage(std::string path, VkImage* image, VkDeviceMemory* memory);
    // Supports UNDEFINED -> TRANSFER_DST_OPTIMAL and TRANSFER_DST_OPTIMAL -> SHADER_READ_ONLY_OPTIMAL only
    // (std::invalid_argument otherwise).
    void transitionImageLayout(VkImage image, VkImageLayout oldLayout, VkImageLayout newLayout);
    VkCommandBuffer beginOneTimeCommands();
    void endOneTimeCommands(VkCommandBuffer commandBuffer);
    // The first allowed type that has every requested flag.
    uint32_t findMemoryTypeIndex(uint32_t typeBits, VkMemoryPropertyFlags properties);
};
