#pragma once
// The samplers of the game's textures.
#include <vulkan/vulkan.h>

// Linear filtering and mip mode, repeat in U, V and W, no LOD bias, no comparison, minLod 0, normalised
// coordinates. Anisotropy, compare op, maxLod and border colour are the caller's.
VkSamplerCreateInfo repeatingLinearSamplerInfo();

// The sampler of a JPG or PNG texture, and the shadow map's: the repeating sampler above with `filter` for
// magnification, minification and mips, anisotropy off (its limit still set to the device's), compare op
// ALWAYS, maxLod 0 and a transparent black border. Raises "failed to create texture sampler!".
VkSampler createTextureSampler(VkPhysicalDevice physicalDevice, VkDevice device, VkFilter filter);
