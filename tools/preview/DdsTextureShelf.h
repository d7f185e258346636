#pragma once
// The DDS textures of one picture, each uploaded once however many bindings use it, and released
// together (the GPU must be done with them).
#include <map>
#include <string>

#include <vulkan/vulkan.h>

#include "ImageView/DdsTexture.h"

class DdsTextureShelf {
public:
    DdsTextureShelf(VkDevice device, VkQueue queue, VkCommandPool commandPool);
    ~DdsTextureShelf();
    DdsTextureShelf(const DdsTextureShelf&) = delete;
    DdsTextureShelf& operator=(const DdsTextureShelf&) = delete;

    // path: an asset name such as "assets/textures/rocks_Normal.dds".
    VkImageView view(const std::string& path);

private:
    VkDevice device_;
    VkQueue queue_;
    VkCommandPool commandPool_;
    std::map<std::string, DdsTexture> textures_;
};
