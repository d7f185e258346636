#pragma once
// The one place the game's samplers are made. Every sampler repeats in U, V and W, filters its mips as it filters
// its texels, has no LOD bias, no depth comparison, minLod 0 and normalised coordinates; the rest is its
// settings'.
#include <vulkan/vulkan.h>

#include "ImageView/CreationFailure.h"

struct SamplerSettings {
    VkFilter filter = VK_FILTER_LINEAR; // magnification and minification; the mip mode is the same
    VkBool32 anisotropyEnable = VK_FALSE;
    float maxAnisotropy = 0.0f;                  // passed on as it is, with anisotropy off too
    VkCompareOp compareOp = VK_COMPARE_OP_NEVER; // comparison itself stays off
    float maxLod = 0.0f;
    VkBorderColor borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
};

VkSampler createSampler(VkDevice device, const SamplerSettings& settings, const CreationFailure& onFailure);

// The scene objects' colour textures: linear, anisotropy off (maximum 0), compare op NEVER, maxLod 1000.
SamplerSettings colorTextureSampling();
// Metallic textures and normal maps: anisotropic up to `maxAnisotropy` (off when 0), compare op ALWAYS, maxLod 0,
// an opaque black border.
SamplerSettings dataMapSampling(float maxAnisotropy);
// A JPG or PNG texture's own sampler and the shadow map's: `filter`, anisotropy off with its maximum set to the
// device's limit, compare op ALWAYS, maxLod 0, a transparent black border.
SamplerSettings textureSampling(VkPhysicalDevice physicalDevice, VkFilter filter);

// The sampler of textureSampling; raises "failed to create texture sampler!".
VkSampler createTextureSampler(VkPhysicalDevice physicalDevice, VkDevice device, VkFilter filter);
