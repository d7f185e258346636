#pragma once
// The one place the game's image views are made.
#include <cstdint>

#include <vulkan/vulkan.h>

#include "ImageView/CreationFailure.h"

// A 2D view of layer 0 of `image` with the identity swizzle: `aspect`, `levelCount` levels from level 0
// (VK_REMAINING_MIP_LEVELS for every level).
VkImageView create2DImageView(VkDevice device, VkImage image, VkFormat format, VkImageAspectFlags aspect,
                              uint32_t levelCount, const CreationFailure& onFailure);
