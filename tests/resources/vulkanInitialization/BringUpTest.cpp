/*
 * Brings up Vulkan for real and checks the log it prints, the handles and swapchain description it
 * returns, and the optional device features it turns on. The log test builds and destroys its own
 * context while standard output is captured. The other tests take theirs from VulkanTestFixture,
 * once with the default options and once with the depth test off. A small recorder class submits
 * commands to the queue, so that using an enabled feature is tested as well as the flag that
 * announces it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CapturedStdout.h"
#include "ImageView/Sampler.h"
#include "VulkanTestFixture.h"

namespace {

// The bring-up's own lines: those with its source tail, failures and its one warning.
std::vector<std::string> bringUpLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // A match at position 0 means that the line starts with the word; one that merely mentions
        // an error further along is not collected. Lines from other sources, such as the
        // framework, are dropped unless they start with one of the two words.
        if (line.find("(in vulkanInitialization/VulkanBringUp.cpp at line #") != std::string::npos || line.rfind("ERROR:", 0) == 0 ||
            line.rfind("Warning:", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Expects exactly five lines in a fixed order: instance, surface, device, queue message,
// swapchain. An added check, warning or error in the bring-up changes the count and fails the
// test.
TEST(BringUpLog, ChecksEachCreationAndReportsTheQueue)
{
    std::string log;
    {
        CapturedStdout output;
        auto context = std::make_unique<VulkanTestContext>();
        // The context is destroyed while output is still captured, so a failure reported during
        // tear-down would also upset the count.
        context.reset();
        log = output.text();
    }
    std::cout << log; // the validation gate reads standard output

    // The prefix stops just before the line number, so edits that shift lines in the bring-up's
    // source do not break the test.
    const std::string check = "CHECK:   Vulkan operation returned status code: VK_SUCCESS (in vulkanInitialization/VulkanBringUp.cpp at line #";
    const std::vector<std::string> lines = bringUpLines(log);
    ASSERT_EQ(5u, lines.size()) << log;
    EXPECT_TRUE(startsWith(lines[0], check)) << "instance: " << lines[0];
    EXPECT_TRUE(startsWith(lines[1], check)) << "surface: " << lines[1];
    EXPECT_TRUE(startsWith(lines[2], check)) << "device: " << lines[2];
    EXPECT_TRUE(startsWith(lines[3], "LOG:     Subtask 1.7 done. (in vulkanInitialization/VulkanBringUp.cpp at line #")) << lines[3];
    EXPECT_TRUE(startsWith(lines[4], check)) << "swapchain: " << lines[4];
}

class BringUp : public VulkanTestFixture {};

TEST_F(BringUp, DescribesEverySwapchainImageWithTheOneDepthImage)
{
    const VulkanBringUp& v = vulkan();
    // The casts to a plain pointer let one loop check handles of different types. They compile
    // where Vulkan defines its non-dispatchable handles as pointers, as it does on 64-bit
    // platforms.
    for (const void* handle : {static_cast<const void*>(v.instance), static_cast<const void*>(v.surface),
                               static_cast<const void*>(v.physicalDevice), static_cast<const void*>(v.device),
                               static_cast<const void*>(v.queue), static_cast<const void*>(v.swapchain),
                               static_cast<const void*>(v.depthImage)})
        EXPECT_NE(nullptr, handle);

    // The first call only reports the number of images, the second fills the array of that size.
    uint32_t count = 0;
    vkGetSwapchainImagesKHR(v.device, v.swapchain, &count, nullptr);
    std::vector<VkImage> images(count);
    vkGetSwapchainImagesKHR(v.device, v.swapchain, &count, images.data());
    // Comparing whole vectors checks the order too. The order matters because an acquired image
    // index refers to this list.
    EXPECT_EQ(images, v.swapchainImages);

    const KstSwapchainConfig& config = v.swapchainConfig;
    EXPECT_EQ(v.swapchain, config.swapchainHandle);
    EXPECT_EQ(800u, config.imageExtent.width);
    EXPECT_EQ(800u, config.imageExtent.height);
    ASSERT_EQ(images.size(), config.swapchainImages.size());
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(images[i], config.swapchainImages[i].colorAttachmentImageDetails.imageHandle);
        EXPECT_EQ(v.surfaceFormat.format, config.swapchainImages[i].colorAttachmentImageDetails.imageFormat);
        EXPECT_EQ(v.swapchainUsage, config.swapchainImages[i].colorAttachmentImageDetails.imageUsage);
        // Every entry names the same depth image, while each has a colour image of its own.
        EXPECT_EQ(v.depthImage, config.swapchainImages[i].depthAttachmentImageDetails.imageHandle);
    }
}

// Asks the driver again, independently of the bring-up, whether the chosen queue family has
// graphics support and can present to the surface.
TEST_F(BringUp, ChoosesAGraphicsFamilyThatPresentsAndAnSrgbSwapchainThatCanBeCopied)
{
    const VulkanBringUp& v = vulkan();
    uint32_t familyCount = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(v.physicalDevice, &familyCount, nullptr);
    std::vector<VkQueueFamilyProperties> families(familyCount);
    vkGetPhysicalDeviceQueueFamilyProperties(v.physicalDevice, &familyCount, families.data());
    // A family index out of range would make the lookup below read past the vector, so the test
    // stops here.
    ASSERT_LT(v.queueFamilyIndex, familyCount);
    EXPECT_TRUE(families[v.queueFamilyIndex].queueFlags & VK_QUEUE_GRAPHICS_BIT);
    VkBool32 presents = VK_FALSE;
    vkGetPhysicalDeviceSurfaceSupportKHR(v.physicalDevice, v.queueFamilyIndex, v.surface, &presents);
    EXPECT_EQ(VK_TRUE, presents);

    EXPECT_TRUE(v.surfaceFormat.format == VK_FORMAT_B8G8R8A8_SRGB || v.surfaceFormat.format == VK_FORMAT_R8G8B8A8_SRGB);
    EXPECT_EQ(VK_COLOR_SPACE_SRGB_NONLINEAR_KHR, v.surfaceFormat.colorSpace);
    // lavapipe's X11 surfaces allow transfer-source use, which the headless screenshot needs.
    EXPECT_EQ(static_cast<VkImageUsageFlags>(VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT),
              v.swapchainUsage);
}

// Records and submits one command buffer; validation reports a feature the device lacks.
class OneTimeCommands {
public:
    // Leaves the command buffer in the recording state, ready for get(). The checks are EXPECTs
    // because a fatal gtest assertion returns from its function, which a constructor does not
    // allow.
    explicit OneTimeCommands(const VulkanBringUp& v) : v_(v)
    {
        VkCommandPoolCreateInfo poolInfo{};
        poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
        poolInfo.queueFamilyIndex = v.queueFamilyIndex;
        EXPECT_EQ(VK_SUCCESS, vkCreateCommandPool(v.device, &poolInfo, nullptr, &pool_));
        VkCommandBufferAllocateInfo allocateInfo{};
        allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        allocateInfo.commandPool = pool_;
        allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        allocateInfo.commandBufferCount = 1;
        EXPECT_EQ(VK_SUCCESS, vkAllocateCommandBuffers(v.device, &allocateInfo, &commands_));
        VkCommandBufferBeginInfo beginInfo{};
        beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        vkBeginCommandBuffer(commands_, &beginInfo);
    }
    // The end of the scope is what submits the work. The wait has to come before the pool is
    // destroyed, since a pool may not go while its buffers are pending; destroying it also frees
    // the command buffer.
    ~OneTimeCommands()
    {
        vkEndCommandBuffer(commands_);
        VkSubmitInfo submit{};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &commands_;
        EXPECT_EQ(VK_SUCCESS, vkQueueSubmit(v_.queue, 1, &submit, VK_NULL_HANDLE));
        vkQueueWaitIdle(v_.queue);
        vkDestroyCommandPool(v_.device, pool_, nullptr);
    }
    VkCommandBuffer get() const { return commands_; }

private:
    // Held by reference, so the context must outlive this object.
    const VulkanBringUp& v_;
    VkCommandPool pool_ = VK_NULL_HANDLE;
    VkCommandBuffer commands_ = VK_NULL_HANDLE;
};

TEST_F(BringUp, Synchronization2BarriersWorkThroughTheFetchedFunction)
{
    // lavapipe offers VK_KHR_synchronization2.
    ASSERT_TRUE(synchronization2Enabled);
    // The pointer is called directly below, so a null one has to end the test first.
    ASSERT_NE(nullptr, pfnCmdPipelineBarrier2);

    // The barrier is recorded in this scope and submitted when commands is destroyed at the end of
    // the test.
    OneTimeCommands commands(vulkan());
    VkMemoryBarrier2KHR barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER_2_KHR;
    barrier.srcStageMask = VK_PIPELINE_STAGE_2_TRANSFER_BIT_KHR;
    barrier.srcAccessMask = VK_ACCESS_2_TRANSFER_WRITE_BIT_KHR;
    barrier.dstStageMask = VK_PIPELINE_STAGE_2_FRAGMENT_SHADER_BIT_KHR;
    barrier.dstAccessMask = VK_ACCESS_2_SHADER_SAMPLED_READ_BIT_KHR;
    VkDependencyInfoKHR dependency{};
    dependency.sType = VK_STRUCTURE_TYPE_DEPENDENCY_INFO_KHR;
    // A single global memory barrier is enough to exercise the function, with no buffer or image
    // needed.
    dependency.memoryBarrierCount = 1;
    dependency.pMemoryBarriers = &barrier;
    pfnCmdPipelineBarrier2(commands.get(), &dependency);
}

TEST_F(BringUp, AnisotropicSamplersAreAllowedWhereTheDeviceOffersThem)
{
    VkPhysicalDeviceFeatures offered{};
    vkGetPhysicalDeviceFeatures(vulkan().physicalDevice, &offered);
    // The flag has to match the device in both directions: set where the feature is offered, clear
    // where it is not.
    EXPECT_EQ(offered.samplerAnisotropy == VK_TRUE, vulkan().samplerAnisotropyEnabled);
    if (!vulkan().samplerAnisotropyEnabled)
        GTEST_SKIP() << "the device offers no anisotropic filtering";

    // The metallic and normal-map sampler as a GPU gets it, whatever this device is.
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(vulkan().physicalDevice, &properties);
    VkSampler sampler = VK_NULL_HANDLE;
    // The level is capped by the device's limit, so a limit of 8 gives 8 and a limit of 64 gives
    // 16. If creation throws, the sampler stays null, which vkDestroySampler accepts.
    EXPECT_NO_THROW(sampler = createSampler(vulkan().device,
                                            dataMapSampling(std::min(16.0f, properties.limits.maxSamplerAnisotropy)),
                                            CreationFailure::raised("the anisotropic sampler was refused")));
    vkDestroySampler(vulkan().device, sampler, nullptr);
}

VulkanTestOptions withoutDepthTest()
{
    VulkanTestOptions options;
    options.depthTest = false;
    return options;
}

class BringUpWithoutDepthTest : public VulkanTestFixture {
protected:
    BringUpWithoutDepthTest() : VulkanTestFixture(withoutDepthTest()) {}
};

TEST_F(BringUpWithoutDepthTest, LeavesEveryDepthPartEmptyButStillMakesTheDepthImage)
{
    EXPECT_NE(VK_NULL_HANDLE, vulkan().depthImage);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(vulkan().swapchainConfig.swapchainImages.empty());
    for (const KstSwapchainFramebufferComposition& composition : vulkan().swapchainConfig.swapchainImages) {
        // Without a depth test the depth part of each entry must be null, undefined and zero,
        // although the depth image itself exists; the colour part is filled as usual.
        EXPECT_EQ(VK_NULL_HANDLE, composition.depthAttachmentImageDetails.imageHandle);
        EXPECT_EQ(VK_FORMAT_UNDEFINED, composition.depthAttachmentImageDetails.imageFormat);
        EXPECT_EQ(0u, composition.depthAttachmentImageDetails.imageUsage);
        EXPECT_NE(VK_NULL_HANDLE, composition.colorAttachmentImageDetails.imageHandle);
    }
}

} // namespace
