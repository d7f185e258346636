#pragma once
// A JPG or PNG texture on the GPU: device-local RGBA8 sRGB image with one level, its view and sampler.
#include <vulkan/vulkan.h>

struct Texture {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    VkSampler sampler = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE; // set by the holder before TextureUploadContext::createTexture
};

// Sampler, view, image, then memory, on the texture's device; null handles are skipped.
void destroyTexture(Texture& texture);
