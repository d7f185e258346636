/*
 * Runs the bring-up helpers against the device, surface and queue family that the fixture's Vulkan
 * already holds, and compares their answers with that set-up. The last test does without the
 * fixture: its statement runs in a child process, and the parent matches the exit code and the
 * text on standard error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CapturedStdout.h"
#include "ExpectFatal.h"
#include "VulkanTestFixture.h"
#include "vulkanInitialization/vulkanInitialization.h"

namespace {

class BringUpHelpers : public VulkanTestFixture {};

TEST_F(BringUpHelpers, OfferedNamesAreAppendedAsGivenOthersSilentlyLeftOut)
{
    // Kept in named pointers because comparing vectors of const char* compares addresses, not
    // text: the expected lists match if the helper stored this same pointer.
    static const char* const surface = "VK_KHR_surface";
    static const char* const swapchain = "VK_KHR_swapchain";
    static const char* const validation = "VK_LAYER_KHRONOS_validation";

    CapturedStdout output;
    std::vector<const char*> instanceExtensions;
    addInstanceExtensionIfSupported("VK_EXT_no_such_extension", instanceExtensions);
    addInstanceExtensionIfSupported(surface, instanceExtensions);
    addInstanceExtensionIfSupported(surface, instanceExtensions);
    EXPECT_EQ((std::vector<const char*>{surface, surface}), instanceExtensions)
        << "the caller's pointer, once per request";

    std::vector<const char*> layers;
    addInstanceLayerIfSupported("VK_LAYER_no_such_layer", layers);
    addInstanceLayerIfSupported(validation, layers);
    EXPECT_EQ((std::vector<const char*>{validation}), layers);

    std::vector<const char*> deviceExtensions;
    addDeviceExtensionIfSupported(swapchain, vulkan().physicalDevice, deviceExtensions);
    addDeviceExtensionIfSupported("VK_KHR_no_such_extension", vulkan().physicalDevice, deviceExtensions);
    EXPECT_EQ((std::vector<const char*>{swapchain}), deviceExtensions);
    EXPECT_EQ("", output.text()) << "successful queries print nothing";
}

TEST_F(BringUpHelpers, DeviceAndFamilySelectionAgreeWithTheBringUp)
{
    const VkPhysicalDevice device = vulkan().physicalDevice;
    EXPECT_EQ(0u, selectPhysicalDevice(std::vector<VkPhysicalDevice>{device}, vulkan().surface));
    const VkPhysicalDevice twice[] = {device, device};
    // Two equally suitable entries must give index 0, the earlier one; this overload takes an
    // array and its length.
    EXPECT_EQ(0u, selectPhysicalDevice(twice, 2, vulkan().surface));
    EXPECT_EQ(vulkan().queueFamilyIndex, selectQueueFamily(device, vulkan().surface));

    const VkSurfaceFormatKHR format = selectSurfaceFormat(device, vulkan().surface);
    EXPECT_EQ(vulkan().surfaceFormat.format, format.format);
    const VkSurfaceCapabilitiesKHR capabilities = getSurfaceCapabilities(device, vulkan().surface);
    EXPECT_EQ(800u, capabilities.currentExtent.width);
    EXPECT_EQ(800u, capabilities.currentExtent.height);
}

// The fatal path ends GLFW, so it runs in a child process, which reports what was printed and raised.
TEST(BringUpHelpersDeathTest, NoDevicesIsFatal)
{
    // The threadsafe style re-executes the test program for the child instead of merely forking,
    // so no Vulkan state or threads of earlier tests carry over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern expects the printed ERROR line first and the raised message after it, the order
    // in which reportFatalInChild writes them; only the line number is left open.
    EXPECT_EXIT(reportFatalInChild([] { selectPhysicalDevice(std::vector<VkPhysicalDevice>{}, VK_NULL_HANDLE); }),
                testing::ExitedWithCode(1),
                "^ERROR:   Unable to find a suitable physical device that supports graphics and presentation on the "
                "same queue\\. \\(in vulkanInitialization/vulkanInitialization\\.cpp at line #[0-9]+\\)\n"
                "raised\\[Unable to find a suitable physical device that supports graphics and presentation on the "
                "same queue\\.\\]");
}

} // namespace
