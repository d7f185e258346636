/*
 * Checks the pure decisions of the bring-up with hand-made Vulkan records, so no device or window
 * is needed. The small builders fill in the fields that the rules are tested on and leave the rest
 * zero. Most rules are run over tables of cases, with the case's description or values printed
 * when one fails. Covered are name lookup, surface format, queue family, and the extents of the
 * swapchain and of what is drawn in it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "vulkanInitialization/SelectionRules.h"

namespace {

// The record starts zeroed and one byte less than the array is copied, so even a name that is too
// long stays null-terminated.
VkExtensionProperties extension(const char* name)
{
    VkExtensionProperties record{};
    std::strncpy(record.extensionName, name, sizeof(record.extensionName) - 1);
    return record;
}

VkLayerProperties layer(const char* name)
{
    VkLayerProperties record{};
    std::strncpy(record.layerName, name, sizeof(record.layerName) - 1);
    return record;
}

// Covers both directions of a partial match, since a comparison limited to either name's length
// would accept one of them.
TEST(OfferedNames, MatchWholeNamesOnly)
{
    const std::vector<VkExtensionProperties> offered = {extension("VK_KHR_surface"), extension("VK_KHR_swapchain")};
    EXPECT_TRUE(isOffered(offered, "VK_KHR_swapchain"));
    EXPECT_FALSE(isOffered(offered, "VK_KHR_swap")) << "a prefix of an offered name";
    EXPECT_FALSE(isOffered(offered, "VK_KHR_swapchain_mutable_format")) << "an offered name is a prefix of it";
    EXPECT_FALSE(isOffered(offered, "vk_khr_swapchain")) << "case matters";
    EXPECT_FALSE(isOffered(std::vector<VkExtensionProperties>{}, "VK_KHR_surface"));

    const std::vector<VkLayerProperties> layers = {layer("VK_LAYER_MESA_overlay"), layer("VK_LAYER_KHRONOS_validation")};
    EXPECT_TRUE(isOffered(layers, "VK_LAYER_KHRONOS_validation"));
    EXPECT_FALSE(isOffered(layers, "VK_LAYER_KHRONOS"));
}

struct SurfaceFormatCase {
    const char* what;
    std::vector<VkSurfaceFormatKHR> offered;
    VkSurfaceFormatKHR expected;
};

// The order of the offered list decides, not a preference between the two sRGB formats. Format and
// colour space must match as a pair; if no pair does, the first entry is taken whatever it is.
TEST(SurfaceFormatChoice, FirstSrgbPairElseFirstListed)
{
    constexpr VkColorSpaceKHR srgb = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    constexpr VkColorSpaceKHR other = VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT;
    const SurfaceFormatCase cases[] = {
        {"R8G8B8A8 listed first wins over B8G8R8A8",
         {{VK_FORMAT_R8G8B8A8_SRGB, srgb}, {VK_FORMAT_B8G8R8A8_SRGB, srgb}},
         {VK_FORMAT_R8G8B8A8_SRGB, srgb}},
        {"B8G8R8A8 listed first wins over R8G8B8A8",
         {{VK_FORMAT_B8G8R8A8_SRGB, srgb}, {VK_FORMAT_R8G8B8A8_SRGB, srgb}},
         {VK_FORMAT_B8G8R8A8_SRGB, srgb}},
        {"an sRGB format after others", {{VK_FORMAT_B8G8R8A8_UNORM, srgb}, {VK_FORMAT_B8G8R8A8_SRGB, srgb}},
         {VK_FORMAT_B8G8R8A8_SRGB, srgb}},
        {"only UNORM: the fallback", {{VK_FORMAT_B8G8R8A8_UNORM, srgb}}, {VK_FORMAT_B8G8R8A8_UNORM, srgb}},
        {"sRGB format in another colour space does not count",
         {{VK_FORMAT_A2B10G10R10_UNORM_PACK32, srgb}, {VK_FORMAT_B8G8R8A8_SRGB, other}},
         {VK_FORMAT_A2B10G10R10_UNORM_PACK32, srgb}},
    };
    for (const SurfaceFormatCase& c : cases) {
        // The last case shows the pair rule: its sRGB format comes with the Display P3 colour
        // space, so the choice falls back to the first entry, A2B10G10R10.
        const VkSurfaceFormatKHR chosen = chooseSurfaceFormat(c.offered);
        EXPECT_EQ(c.expected.format, chosen.format) << c.what;
        EXPECT_EQ(c.expected.colorSpace, chosen.colorSpace) << c.what;
    }
}

VkQueueFamilyProperties family(VkQueueFlags flags)
{
    VkQueueFamilyProperties properties{};
    properties.queueFlags = flags;
    properties.queueCount = 1;
    return properties;
}

// Family 0 has no graphics and is never asked, family 1 has graphics but cannot present, and
// family 2 has both. Family 3 would also do, but the search has already stopped.
TEST(QueueFamilyChoice, FirstGraphicsFamilyThatCanPresent)
{
    const std::vector<VkQueueFamilyProperties> families = {
        family(VK_QUEUE_TRANSFER_BIT), family(VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_COMPUTE_BIT),
        family(VK_QUEUE_GRAPHICS_BIT), family(VK_QUEUE_GRAPHICS_BIT)};
    std::vector<uint32_t> asked;
    // Records every index it is asked about, so the test can check the calls as well as the
    // answer.
    const auto presentsFrom2On = [&](uint32_t index) {
        asked.push_back(index);
        return index >= 2;
    };
    EXPECT_EQ(2u, findGraphicsPresentFamily(families, presentsFrom2On));
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), asked) << "only graphics families are asked, until one can present";
}

TEST(QueueFamilyChoice, PresentOnANonGraphicsFamilyDoesNotQualify)
{
    const std::vector<VkQueueFamilyProperties> families = {family(VK_QUEUE_GRAPHICS_BIT), family(VK_QUEUE_COMPUTE_BIT)};
    // Family 0 has graphics but cannot present, and family 1 presents but has no graphics. The two
    // are not combined, so the result is empty.
    EXPECT_FALSE(findGraphicsPresentFamily(families, [](uint32_t index) { return index == 1; }));
    EXPECT_FALSE(findGraphicsPresentFamily({}, [](uint32_t) { return true; }));
}

// Both bounds are inclusive and each side is checked by itself: 34464 x 800 fits exactly, while
// 800 x 801 fails on height alone. A width of UINT32_MAX counts as too large here.
TEST(SurfaceExtent, FitsOnlyWithinTheSurfacesMinimumAndMaximum)
{
    VkSurfaceCapabilitiesKHR capabilities{};
    capabilities.minImageExtent = {1, 1};
    capabilities.maxImageExtent = {34464, 800};
    const struct {
        VkExtent2D extent;
        bool fits;
    } cases[] = {
        {{800, 800}, true},      {{34464, 800}, true}, {{1, 1}, true},
        {{100000, 800}, false},  {{800, 801}, false},  {{0, 800}, false},
        {{UINT32_MAX, 5}, false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.fits, extentFitsSurface(entry.extent, capabilities))
            << entry.extent.width << " x " << entry.extent.height;
}

VkSurfaceCapabilitiesKHR surfaceOf(VkExtent2D current, VkExtent2D low, VkExtent2D high)
{
    VkSurfaceCapabilitiesKHR capabilities{};
    capabilities.currentExtent = current;
    capabilities.minImageExtent = low;
    capabilities.maxImageExtent = high;
    return capabilities;
}

// VkExtent2D has no equality operator, while a pair can be compared and printed by gtest.
std::pair<uint32_t, uint32_t> sides(VkExtent2D extent)
{
    return {extent.width, extent.height};
}

// The images take the surface's current extent, or the configured one where the current extent is
// UINT32_MAX, clamped to the surface's range. The drawn extent is the smaller of configured and
// image size on each side. For the clamped case, 4000 x 100 becomes 2000 x 200, and with 800 x
// 1000 configured 800 x 200 is drawn.
TEST(SwapchainExtents, ImagesTakeTheSurfacesExtentWhereItCannotTakeTheSettingsOne)
{
    const struct {
        const char* what;
        VkExtent2D configured;
        VkSurfaceCapabilitiesKHR surface;
        VkExtent2D images;
        VkExtent2D drawn;
    } cases[] = {
        {"a window of the settings' size", {800, 800}, surfaceOf({800, 800}, {800, 800}, {800, 800}), {800, 800},
         {800, 800}},
        {"a fullscreen window on a larger monitor", {800, 800}, surfaceOf({1280, 1024}, {1280, 1024}, {1280, 1024}),
         {1280, 1024}, {800, 800}},
        {"a fullscreen window on a smaller monitor", {1920, 1080},
         surfaceOf({1280, 1024}, {1280, 1024}, {1280, 1024}), {1280, 1024}, {1280, 1024}},
        {"larger one way, smaller the other", {1600, 600}, surfaceOf({1280, 1024}, {1280, 1024}, {1280, 1024}),
         {1280, 1024}, {1280, 600}},
        {"a current extent outside the range is clamped", {800, 1000}, surfaceOf({4000, 100}, {200, 200}, {2000, 900}),
         {2000, 200}, {800, 200}},
        {"a surface that leaves the extent to the swapchain", {3000, 800},
         surfaceOf({UINT32_MAX, UINT32_MAX}, {1, 1}, {2048, 2048}), {2048, 800}, {2048, 800}},
        {"a surface with a range that holds the settings' size", {800, 600},
         surfaceOf({UINT32_MAX, UINT32_MAX}, {1, 1}, {2048, 2048}), {800, 600}, {800, 600}},
    };
    for (const auto& entry : cases) {
        const SwapchainExtents extents = chooseSwapchainExtents(entry.configured, entry.surface);
        EXPECT_EQ(sides(entry.images), sides(extents.images)) << entry.what;
        EXPECT_EQ(sides(entry.drawn), sides(extents.drawn)) << entry.what;
    }
}

// Width and height are limited separately, each by the image, framebuffer and viewport limits.
TEST(SwapchainExtents, TheLargestDrawableExtentIsTheSmallestOfTheDevicesLimits)
{
    VkPhysicalDeviceLimits limits{};
    limits.maxImageDimension2D = 16384;
    limits.maxFramebufferWidth = 8192;
    limits.maxFramebufferHeight = 16384;
    limits.maxViewportDimensions[0] = 16384;
    limits.maxViewportDimensions[1] = 4096;
    // Width is the least of 16384, 8192 and 16384; height is the least of 16384, 16384 and 4096.
    EXPECT_EQ(sides({8192, 4096}), sides(largestDrawableExtent(limits)));
    // The image limit applies to both sides, so lowering it to 2048 brings both down.
    limits.maxImageDimension2D = 2048;
    EXPECT_EQ(sides({2048, 2048}), sides(largestDrawableExtent(limits)));
}

} // namespace
