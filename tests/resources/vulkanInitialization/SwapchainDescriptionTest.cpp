/*
 * Feeds plain values and made-up handles to the functions that describe a swapchain, choose its
 * image usage and pick device features, then checks what they return. No Vulkan device is needed,
 * since the handles are compared here and not passed to a Vulkan call. Each test builds its own
 * inputs; the usage test also reads what was printed to std::cout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CapturedStdout.h"
#include "vulkanInitialization/DeviceFeatureRequest.h"
#include "vulkanInitialization/SwapchainDescription.h"

namespace {

template <class T> T fakeHandle(uintptr_t value)
{
    return reinterpret_cast<T>(value);
}

// Compares bytes rather than fields, so a leftover in the handle, format, usage or clear value
// makes the result false.
bool allZero(const KstSwapchainImageDetails& details)
{
    const KstSwapchainImageDetails zero{};
    return std::memcmp(&details, &zero, sizeof(details)) == 0;
}

TEST(SwapchainDescription, EveryImageSharesTheDepthImageInSwapchainOrder)
{
    const std::vector<VkImage> images = {fakeHandle<VkImage>(0x10), fakeHandle<VkImage>(0x20),
                                         fakeHandle<VkImage>(0x30)};
    const VkImage depthImage = fakeHandle<VkImage>(0x99);
    const VkImageUsageFlags usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    const KstSwapchainConfig config = describeSwapchain(fakeHandle<VkSwapchainKHR>(0x5), {640, 480}, images,
                                                        VK_FORMAT_B8G8R8A8_SRGB, usage, depthImage, true);

    EXPECT_EQ(fakeHandle<VkSwapchainKHR>(0x5), config.swapchainHandle);
    EXPECT_EQ(640u, config.imageExtent.width);
    EXPECT_EQ(480u, config.imageExtent.height);
    // Stops the test on a wrong size, because the loop below indexes this vector with positions
    // taken from the input images.
    ASSERT_EQ(3u, config.swapchainImages.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const KstSwapchainImageDetails& color = config.swapchainImages[i].colorAttachmentImageDetails;
        EXPECT_EQ(images[i], color.imageHandle);
        EXPECT_EQ(VK_FORMAT_B8G8R8A8_SRGB, color.imageFormat);
        EXPECT_EQ(usage, color.imageUsage);
        EXPECT_EQ(0.05f, color.clearValue.color.float32[0]);
        EXPECT_EQ(0.05f, color.clearValue.color.float32[2]);
        EXPECT_EQ(1.0f, color.clearValue.color.float32[3]);

        const KstSwapchainImageDetails& depth = config.swapchainImages[i].depthAttachmentImageDetails;
        // The same handle is expected at each index while the colour handles differ: entry 1 holds
        // 0x20 for colour and 0x99 for depth.
        EXPECT_EQ(depthImage, depth.imageHandle);
        EXPECT_EQ(VK_FORMAT_D32_SFLOAT, depth.imageFormat);
        EXPECT_EQ(static_cast<VkImageUsageFlags>(VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT), depth.imageUsage);
        EXPECT_EQ(1.0f, depth.clearValue.depthStencil.depth);
        EXPECT_EQ(0u, depth.clearValue.depthStencil.stencil);
    }
}

TEST(SwapchainDescription, WithoutDepthTestTheDepthPartsStayAllZero)
{
    const std::vector<VkImage> images = {fakeHandle<VkImage>(0x10), fakeHandle<VkImage>(0x20)};
    // The depth image passed in is not null although depth testing is off, so the zeroed details
    // show that the flag decides, not the handle.
    const KstSwapchainConfig config =
        describeSwapchain(fakeHandle<VkSwapchainKHR>(0x5), {800, 800}, images, VK_FORMAT_R8G8B8A8_SRGB,
                          VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, fakeHandle<VkImage>(0x99), false);
    ASSERT_EQ(2u, config.swapchainImages.size());
    for (const KstSwapchainFramebufferComposition& composition : config.swapchainImages) {
        EXPECT_TRUE(allZero(composition.depthAttachmentImageDetails));
        EXPECT_NE(VK_NULL_HANDLE, composition.colorAttachmentImageDetails.imageHandle);
    }
}

TEST(SwapchainUsage, TransferSourceOnlyWhereTheSurfaceAllowsIt)
{
    VkSurfaceCapabilitiesKHR capabilities{};
    capabilities.supportedUsageFlags = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    {
        // Lives in its own block so that std::cout is restored before the second capture starts
        // with an empty buffer.
        CapturedStdout output;
        EXPECT_EQ(static_cast<VkImageUsageFlags>(VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT),
                  chooseSwapchainUsage(capabilities));
        EXPECT_EQ("", output.text());
    }

    capabilities.supportedUsageFlags = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    CapturedStdout output;
    EXPECT_EQ(static_cast<VkImageUsageFlags>(VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT), chooseSwapchainUsage(capabilities));
    EXPECT_EQ("Warning:  VK_IMAGE_USAGE_TRANSFER_SRC_BIT image usage is not supported\n", output.text());
    EXPECT_EQ(1, output.flushes());
}

// Every core feature but the ones named stays off.
void expectOnlyCoreFeatures(const VkPhysicalDeviceFeatures& features, bool anisotropy)
{
    // One memcmp can stand for the whole struct because VkPhysicalDeviceFeatures consists of
    // VkBool32 members, with no padding that could differ.
    VkPhysicalDeviceFeatures expected{};
    expected.fillModeNonSolid = VK_TRUE;
    expected.samplerAnisotropy = anisotropy ? VK_TRUE : VK_FALSE;
    EXPECT_EQ(0, std::memcmp(&expected, &features, sizeof(features)));
}

TEST(DeviceFeatures, FillModeNonSolidAnisotropyWhereOfferedSynchronization2WithItsExtension)
{
    VkPhysicalDeviceFeatures everything;
    std::memset(&everything, 0, sizeof(everything));
    everything.samplerAnisotropy = VK_TRUE;
    // Offered but absent from the expected set: a feature must not be requested merely because the
    // device supports it.
    everything.geometryShader = VK_TRUE;
    everything.fillModeNonSolid = VK_TRUE;

    const DeviceFeatureRequest withSync2 = requestDeviceFeatures(everything, true);
    expectOnlyCoreFeatures(withSync2.coreFeatures, true);
    // The chain must point into this very object, not into a temporary it was built from, so the
    // request has to outlive any use of the pointer.
    ASSERT_EQ(&withSync2.synchronization2Features, withSync2.featureChain());
    EXPECT_EQ(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_SYNCHRONIZATION_2_FEATURES_KHR, withSync2.synchronization2Features.sType);
    EXPECT_EQ(nullptr, withSync2.synchronization2Features.pNext);
    EXPECT_EQ(VK_TRUE, withSync2.synchronization2Features.synchronization2);

    // Nothing is offered here, yet fillModeNonSolid is still expected: it is requested whatever
    // the device reports, whereas anisotropy follows the report.
    const DeviceFeatureRequest withoutSync2 = requestDeviceFeatures(VkPhysicalDeviceFeatures{}, false);
    expectOnlyCoreFeatures(withoutSync2.coreFeatures, false);
    EXPECT_EQ(nullptr, withoutSync2.featureChain()) << "nothing is chained without the extension";
}

} // namespace
