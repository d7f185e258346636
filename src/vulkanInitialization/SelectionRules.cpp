/*
 * Makes the choices of the bring-up from property lists that the caller has already queried,
 * without keeping state or calling Vulkan itself. Whether a queue family can present is asked
 * through a callback. Swapchain sizing tests the configured size against the surface's range and
 * falls back to a clamped one; the device's own drawing limits are a separate rule that the caller
 * has to apply.
 */
#include "SelectionRules.h"

#include <algorithm>
#include <cstring>

namespace {

template <size_t N> bool sameName(const char (&recordName)[N], const char* name)
{
    // The terminator takes part in the comparison, so "VK_KHR_swapchain" does not match a longer
    // name that begins with it. The length test refuses a name that would fill the whole array and
    // leave no room for a terminator.
    return std::strncmp(recordName, name, N) == 0 && std::strlen(name) < N;
}

} // namespace

bool isOffered(const std::vector<VkExtensionProperties>& offered, const char* name)
{
    return std::any_of(offered.begin(), offered.end(),
                       [name](const VkExtensionProperties& record) { return sameName(record.extensionName, name); });
}

bool isOffered(const std::vector<VkLayerProperties>& offered, const char* name)
{
    return std::any_of(offered.begin(), offered.end(),
                       [name](const VkLayerProperties& record) { return sameName(record.layerName, name); });
}

VkSurfaceFormatKHR chooseSurfaceFormat(const std::vector<VkSurfaceFormatKHR>& formats)
{
    for (const VkSurfaceFormatKHR& candidate : formats) {
        const bool srgbFormat =
            candidate.format == VK_FORMAT_B8G8R8A8_SRGB || candidate.format == VK_FORMAT_R8G8B8A8_SRGB;
        if (srgbFormat && candidate.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR)
            return candidate;
    }
    return formats.front();
}

std::optional<uint32_t> findGraphicsPresentFamily(const std::vector<VkQueueFamilyProperties>& families,
                                                  const std::function<bool(uint32_t family)>& canPresent)
{
    for (uint32_t family = 0; family < families.size(); ++family) {
        if ((families[family].queueFlags & VK_QUEUE_GRAPHICS_BIT) && canPresent(family))
            return family;
    }
    return std::nullopt;
}

bool extentFitsSurface(VkExtent2D extent, const VkSurfaceCapabilitiesKHR& capabilities)
{
    const VkExtent2D& low = capabilities.minImageExtent;
    const VkExtent2D& high = capabilities.maxImageExtent;
    return extent.width >= low.width && extent.width <= high.width && extent.height >= low.height &&
           extent.height <= high.height;
}

VkExtent2D largestDrawableExtent(const VkPhysicalDeviceLimits& limits)
{
    const uint32_t side = limits.maxImageDimension2D;
    // The image limit holds for both sides, while framebuffer and viewport have one limit per
    // side. With 16384 for image and framebuffer but a viewport of 8192, the side comes out as
    // 8192.
    return {std::min({side, limits.maxFramebufferWidth, limits.maxViewportDimensions[0]}),
            std::min({side, limits.maxFramebufferHeight, limits.maxViewportDimensions[1]})};
}

SwapchainExtents chooseSwapchainExtents(VkExtent2D configured, const VkSurfaceCapabilitiesKHR& capabilities)
{
    // A configured size within the range wins even where the surface reports a different current
    // extent.
    if (extentFitsSurface(configured, capabilities))
        return {configured, configured};
    // A current extent of 0xFFFFFFFF leaves the extent to the swapchain.
    const bool surfaceChooses = capabilities.currentExtent.width == UINT32_MAX;
    const VkExtent2D wanted = surfaceChooses ? configured : capabilities.currentExtent;
    const VkExtent2D& low = capabilities.minImageExtent;
    const VkExtent2D& high = capabilities.maxImageExtent;
    const VkExtent2D images{std::clamp(wanted.width, low.width, high.width),
                            std::clamp(wanted.height, low.height, high.height)};
    // With 800 x 600 configured and a surface fixed at 1920 x 1080, images are 1920 x 1080 and
    // drawn stays 800 x 600; with 2560 x 1440 configured, drawn is cut to 1920 x 1080.
    return {images, {std::min(configured.width, images.width), std::min(configured.height, images.height)}};
}
