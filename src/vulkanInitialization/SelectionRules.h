#pragma once
// The choices of the Vulkan bring-up as pure rules over property lists, apart from the queries.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <vulkan/vulkan.h>

// The name matches one of the records exactly.
bool isOffered(const std::vector<VkExtensionProperties>& offered, const char* name);
bool isOffered(const std::vector<VkLayerProperties>& offered, const char* name);

// The first B8G8R8A8_SRGB or R8G8B8A8_SRGB format in sRGB non-linear colour space, in list order;
// without one, the first format listed. The list must not be empty.
VkSurfaceFormatKHR chooseSurfaceFormat(const std::vector<VkSurfaceFormatKHR>& formats);

// The first family with graphics that can present. canPresent is asked about graphics families
// only, in index order, until one can.
std::optional<uint32_t> findGraphicsPresentFamily(const std::vector<VkQueueFamilyProperties>& families,
                                                  const std::function<bool(uint32_t family)>& canPresent);

// The extent lies within the surface's minimum and maximum image extents.
bool extentFitsSurface(VkExtent2D extent, const VkSurfaceCapabilitiesKHR& capabilities);

// The largest framebuffer, image and viewport the device supports at once.
VkExtent2D largestDrawableExtent(const VkPhysicalDeviceLimits& limits);

// images: the extent of the swapchain's images. The configured one where the surface supports it; else the
// surface's current extent (a fullscreen window takes the monitor's size), clamped into the supported range.
// drawn: the configured extent, cut to the images where they are smaller, which the framework draws at.
struct SwapchainExtents {
    VkExtent2D images;
    VkExtent2D drawn;
};
SwapchainExtents chooseSwapchainExtents(VkExtent2D configured, const VkSurfaceCapabilitiesKHR& capabilities);
