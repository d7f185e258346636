// The PPM screenshot of a swapchain image and of an image with known texels.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "JudgedInChild.h"
#include "OneTimeCommands.h"
#include "SmallTmpfs.h"
#include "TempTree.h"
#include "Utils/ImageLayoutTransition.h"
#include "Utils/ScreenshotPpm.h"
#include "VulkanTestFixture.h"

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

bool isSrgb(VkFormat format)
{
    return format == VK_FORMAT_B8G8R8A8_SRGB || format == VK_FORMAT_R8G8B8A8_SRGB;
}

// Starts the framework clearing to red 1, green 0, blue 0.5, so every channel is told apart.
void startFrameworkClearingToRedAndBlue(VulkanTestContext& context)
{
    KstSwapchainConfig config = context.vulkan().swapchainConfig;
    for (KstSwapchainFramebufferComposition& composition : config.swapchainImages)
        composition.colorAttachmentImageDetails.clearValue.color = {{1.0f, 0.0f, 0.5f, 1.0f}};
    context.startFramework(config);
}

// One cleared frame, saved between its submit and its present as the headless run does; returns what the
// screenshot printed, which also goes on to standard output, where the validation gate reads it.
std::string clearedFrameScreenshot(VulkanTestContext& context, const std::string& baseName)
{
    kstWaitForNextSwapchainImage();
    kstStartRecordingCommands();
    kstEndRecordingCommands();
    const VulkanBringUp& v = context.vulkan();
    CapturedStdout captured;
    saveScreenshotPpm(baseName, v.swapchainImages[kstGetCurrentSwapchainImageIndex()], 800, 800,
                      v.surfaceFormat.format, v.device, v.physicalDevice, v.queue, v.queueFamilyIndex);
    const std::string printed = captured.text();
    std::cout << printed;
    kstPresentCurrentSwapchainImage();
    return printed;
}

class SwapchainScreenshot : public VulkanTestFixture {
protected:
    SwapchainScreenshot() : VulkanTestFixture(bringUpOnly()) {}

    void SetUp() override
    {
        VulkanTestFixture::SetUp();
        startFrameworkClearingToRedAndBlue(context());
    }

    TempTree temp;
};

TEST_F(SwapchainScreenshot, WritesTheClearedImageAsRgbRowsAndSaysSo)
{
    ASSERT_TRUE(vulkan().swapchainUsage & VK_IMAGE_USAGE_TRANSFER_SRC_BIT);
    const std::string printed = clearedFrameScreenshot(context(), (temp.root() / "shot").string());
    EXPECT_EQ(countOf(printed, "CHECK:   Vulkan operation returned status code: VK_SUCCESS (in "), 8u) << printed;
    EXPECT_NE(printed.find("Screenshot saved to disk\n"), std::string::npos);

    const std::string header = "P6\n800\n800\n255\n";
    const std::string file = readFile(temp.root() / "shot.ppm");
    ASSERT_EQ(file.size(), header.size() + 800 * 800 * 3);
    EXPECT_EQ(file.substr(0, header.size()), header);
    // 0.5 is stored sRGB-encoded (188) in an sRGB swapchain, as 128 in a UNORM one.
    const int blue = isSrgb(vulkan().surfaceFormat.format) ? 188 : 128;
    size_t wrongPixels = 0;
    for (size_t at = header.size(); at < file.size(); at += 3) {
        const auto r = static_cast<uint8_t>(file[at]), g = static_cast<uint8_t>(file[at + 1]),
                   b = static_cast<uint8_t>(file[at + 2]);
        if (r != 255 || g != 0 || std::abs(b - blue) > 1)
            ++wrongPixels;
    }
    EXPECT_EQ(wrongPixels, 0u) << "format " << vulkan().surfaceFormat.format;
}

// A write that fails names the file and the cause instead of the notice.
void expectTheWriteToHaveFailed(const std::string& printed, const std::filesystem::path& baseName,
                                const std::string& cause)
{
    const std::string path = baseName.string() + ".ppm";
    EXPECT_NE(printed.find("ERROR:   Couldn't write the screenshot to file[" + path + "]: " + cause + " (in "),
              std::string::npos)
        << printed;
    EXPECT_EQ(printed.find("Screenshot saved to disk"), std::string::npos);
}

TEST_F(SwapchainScreenshot, AWriteIntoAMissingFolderPrintsAnErrorInsteadOfTheNotice)
{
    const std::filesystem::path baseName = temp.root() / "no-such-folder" / "shot";
    expectTheWriteToHaveFailed(clearedFrameScreenshot(context(), baseName.string()), baseName,
                               "No such file or directory");
}

// On a full disk the write also leaves the earlier file whole with no temporary file beside it: the picture's
// 1.9 MB on a small tmpfs over the screenshot's folder, so that nothing else of the process, such as the driver's
// memory, meets it. The tmpfs is mounted in a child process, which brings up Vulkan of its own and judges there.
TEST(SwapchainScreenshotWrite, AWriteToAFullDiskPrintsAnErrorInsteadOfTheNoticeAndKeepsTheEarlierFile)
{
    SKIP_WHERE_NO_SMALL_TMPFS_CAN_BE_KEPT_PRIVATE();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(judgeInChild([] {
                    TempTree temp;
                    const SmallTmpfs fullDisk(temp.folder("full"));
                    ASSERT_TRUE(fullDisk.mounted())
                        << "the full disk over the screenshot's folder: " << fullDisk.problem();
                    const std::string earlier = "P6\n1\n1\n255\nabc";
                    temp.write("full/shot.ppm", earlier);
                    VulkanTestContext context(bringUpOnly());
                    startFrameworkClearingToRedAndBlue(context);
                    const std::filesystem::path baseName = temp.root() / "full" / "shot";
                    expectTheWriteToHaveFailed(clearedFrameScreenshot(context, baseName.string()), baseName,
                                               "No space left on device");
                    EXPECT_EQ(readFile(temp.root() / "full" / "shot.ppm"), earlier);
                    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.root() / "full"), {}), 1)
                        << "a temporary file was left behind";
                }),
                ::testing::ExitedWithCode(0), "");
}

// An image whose texels all differ: a wrong row pitch or channel order shows in the file.
class KnownTexelScreenshot : public VulkanTestFixture {
protected:
    static constexpr uint32_t width = 37;
    static constexpr uint32_t height = 5;

    static std::vector<uint8_t> texels()
    {
        std::vector<uint8_t> bytes;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                bytes.insert(bytes.end(), {uint8_t(x), uint8_t(100 + y), uint8_t(x + 7 * y), 255});
        return bytes;
    }

    // An image holding texels(), in the layout a presented swapchain image has.
    VkImage presentableImageWithTexels()
    {
        const std::vector<uint8_t> bytes = texels();
        const VkBuffer staging =
            kstCreateHostCoherentBufferWithData(bytes.data(), bytes.size(), VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
        const VkImage image = kstCreateDeviceLocalImageWithBackingMemory(
            width, height, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT,
            1, 0);
        const VulkanBringUp& v = vulkan();

        const OneTimeCommandPool pool(v.device, v.queueFamilyIndex);
        runOneTimeCommands(v.device, v.queue, pool.handle(), [&](VkCommandBuffer commands) {
            const VkImageSubresourceRange levelZero{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
            recordImageLayoutTransition(commands, image, levelZero,
                                        {VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                         VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                         VK_ACCESS_TRANSFER_WRITE_BIT});
            VkBufferImageCopy region{};
            region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
            region.imageExtent = {width, height, 1};
            vkCmdCopyBufferToImage(commands, staging, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
            // Handed over like the framework's render pass hands over a drawn image.
            recordImageLayoutTransition(commands, image, levelZero,
                                        {VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                                         VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                                         VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, 0});
        });
        kstDestroyHostCoherentBufferAndItsBackingMemory(staging);
        return image;
    }

    std::string screenshot(VkImage image, VkFormat format)
    {
        const VulkanBringUp& v = vulkan();
        const std::string baseName = (temp.root() / "texels").string();
        saveScreenshotPpm(baseName, image, width, height, format, v.device, v.physicalDevice, v.queue,
                          v.queueFamilyIndex);
        return readFile(baseName + ".ppm");
    }

    TempTree temp;
};

TEST_F(KnownTexelScreenshot, WritesEveryTexelOnceInRgbOrder)
{
    const VkImage image = presentableImageWithTexels();
    const std::vector<uint8_t> source = texels();
    std::ostringstream straight, swapped;
    writePpm(straight, source.data(), width, height, width * 4, false);
    writePpm(swapped, source.data(), width, height, width * 4, true);

    EXPECT_EQ(screenshot(image, VK_FORMAT_R8G8B8A8_UNORM), straight.str());
    EXPECT_EQ(screenshot(image, VK_FORMAT_B8G8R8A8_SRGB), swapped.str()) << "and an existing file is replaced";
    kstDestroyImageAndItsBackingMemory(image);
}

} // namespace
