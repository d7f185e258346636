#pragma once
// How anisotropic the metallic and normal-map samplers are on a device.
#include <vulkan/vulkan.h>

// The sampler's maxAnisotropy, up to 16 and within the device's limit; 0 means anisotropy off. Off where the
// samplerAnisotropy feature is not enabled, and on a CPU device: Mesa's software rasterizer (22.x) filters
// anisotropically so slowly that single frames of the street take from seconds to minutes, at random views.
float dataMapAnisotropy(bool samplerAnisotropyEnabled, const VkPhysicalDeviceProperties& properties);
