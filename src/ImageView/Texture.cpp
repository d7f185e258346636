/*
 * Destroys a texture's Vulkan objects, users before what they use: the view goes before its image,
 * and the image before the memory bound to it.
 */
#include "ImageView/Texture.h"

void destroyTexture(Texture& texture)
{
    if (texture.sampler != VK_NULL_HANDLE)
        vkDestroySampler(texture.device, texture.sampler, nullptr);
    if (texture.view != VK_NULL_HANDLE)
        vkDestroyImageView(texture.device, texture.view, nullptr);
    if (texture.image != VK_NULL_HANDLE)
        vkDestroyImage(texture.device, texture.image, nullptr);
    if (texture.memory != VK_NULL_HANDLE)
        vkFreeMemory(texture.device, texture.memory, nullptr);
    // With the handles cleared, a second call does nothing.
    texture.sampler = VK_NULL_HANDLE;
    texture.view = VK_NULL_HANDLE;
    texture.image = VK_NULL_HANDLE;
    texture.memory = VK_NULL_HANDLE;
}
