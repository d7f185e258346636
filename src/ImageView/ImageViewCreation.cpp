/*
 * Describes a 2D view of an image's first array layer in one create info, asks Vulkan for it and
 * hands the result code, with the place of the call, to the failure policy the caller chose.
 */
#include "ImageView/ImageViewCreation.h"

VkImageView create2DImageView(VkDevice device, VkImage image, VkFormat format, VkImageAspectFlags aspect,
                              uint32_t levelCount, const CreationFailure& onFailure)
{
    VkImageViewCreateInfo viewInfo{};
    viewInfo.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    viewInfo.image = image;
    viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
    viewInfo.format = format;
    viewInfo.components = {VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY,
                           VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY};
    // In order: aspect, base level 0, level count, base layer 0, one layer.
    viewInfo.subresourceRange = {aspect, 0, levelCount, 0, 1};
    VkImageView view = VK_NULL_HANDLE;
    onFailure.check(vkCreateImageView(device, &viewInfo, nullptr, &view), __FILE__, __LINE__);
    return view;
}
