/*
 * Loads DDS textures on first request and keeps them by path, so later requests for the same path
 * return the same view until the shelf is destroyed.
 */
#include "DdsTextureShelf.h"

#include "vulkanInitialization/VulkanBringUp.h"
#include "VulkanKestrel.h"

DdsTextureShelf::DdsTextureShelf(VkDevice device, VkQueue queue, VkCommandPool commandPool)
    : device_(device), queue_(queue), commandPool_(commandPool)
{
}

DdsTextureShelf::~DdsTextureShelf()
{
    for (auto& [path, texture] : textures_) {
        // The view refers to the image, so it goes first; the GPU must have finished with both by
        // then.
        vkDestroyImageView(device_, texture.view, nullptr);
        kstDestroyImageAndItsBackingMemory(texture.image);
    }
}

VkImageView DdsTextureShelf::view(const std::string& path)
{
    auto found = textures_.find(path);
    // Loading happens before the insertion, so a load that throws leaves no entry behind.
    if (found == textures_.end())
        found = textures_
                    .emplace(path, loadDdsTexture(device_, queue_, commandPool_, path, synchronization2Enabled,
                                                  pfnCmdPipelineBarrier2))
                    .first;
    return found->second.view;
}
