// kstInitFramework's checks, what it builds, and kstDestroyFramework.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "ExpectFatal.h"
#include "KstState.h"
#include "Utils/FrameworkLifecycle.h"
#include "VulkanTestFixture.h"

namespace {

// The six arguments of kstInitFramework, taken from a bring-up and then spoiled by a case.
struct InitArguments {
    VkInstance instance;
    VkSurfaceKHR surface;
    VkPhysicalDevice physicalDevice;
    VkDevice device;
    VkQueue queue;
    // Held by value, so a case can spoil the configuration without changing the one kept by the
    // bring-up.
    KstSwapchainConfig config;

    explicit InitArguments(const VulkanBringUp& v)
        : instance(v.instance), surface(v.surface), physicalDevice(v.physicalDevice), device(v.device),
          queue(v.queue), config(v.swapchainConfig)
    {
    }
    void start() const { kstInitFramework(instance, surface, physicalDevice, device, queue, config); }
};

// Three compositions built from the first real one, so that every image index has real images behind it.
void useThreeImages(KstSwapchainConfig& config)
{
    config.swapchainImages.assign(3, config.swapchainImages.front());
}

// The function changes a fresh set of arguments in place. The message is a string rather than a
// pointer because some rows join it from depthRule and an ending of their own.
struct InitMisuseCase {
    const char* name;
    std::function<void(InitArguments&)> spoil;
    std::string message;
};

// Must stay above the table: objects in one source file are initialised in order of definition,
// and the rows below read this string while they are being built.
const std::string depthRule = "If one KstSwapchainFramebufferComposition entry has a valid depth image handle set, all "
                              "other KstSwapchainFramebufferComposition entries must have valid depth image handles "
                              "set, too. However, swapchainImages[0] has a ";

// Most rows spoil a single value and leave the rest as the bring-up made it, so the message can be
// traced to that value. Width127 is the largest width still refused; the test with a 128 by 128
// window covers the other side of that limit.
const InitMisuseCase initMisuseCases[] = {
    {"NullInstance", [](InitArguments& a) { a.instance = VK_NULL_HANDLE; },
     "Invalid VkInstance passed to kstInitFramework"},
    {"NullSurface", [](InitArguments& a) { a.surface = VK_NULL_HANDLE; },
     "Invalid VkSurfaceKHR passed to kstInitFramework"},
    {"NullPhysicalDevice", [](InitArguments& a) { a.physicalDevice = VK_NULL_HANDLE; },
     "Invalid VkPhysicalDevice passed to kstInitFramework"},
    {"NullDevice", [](InitArguments& a) { a.device = VK_NULL_HANDLE; },
     "Invalid VkDevice passed to kstInitFramework"},
    {"NullQueue", [](InitArguments& a) { a.queue = VK_NULL_HANDLE; }, "Invalid VkQueue passed to kstInitFramework"},
    {"NullSwapchain", [](InitArguments& a) { a.config.swapchainHandle = VK_NULL_HANDLE; },
     "Invalid VkSwapchainKHR passed to kstInitFramework"},
    {"ZeroWidth", [](InitArguments& a) { a.config.imageExtent = {0, 800}; },
     "Invalid VkExtent2D passed to kstInitFramework through KstSwapchainConfig::imageExtent"},
    {"Width127", [](InitArguments& a) { a.config.imageExtent = {127, 800}; },
     "VkExtent2D passed to kstInitFramework through KstSwapchainConfig::imageExtent are too small (less than 128)"},
    {"NoImages", [](InitArguments& a) { a.config.swapchainImages.clear(); },
     "No data about swapchain images passed to kstInitFramework through KstSwapchainConfig::swapchainImages"},
    {"ColorImageMissingOnImage1",
     [](InitArguments& a) {
         useThreeImages(a.config);
         // Two images are spoiled at once. The expected message names the handle of image 1, so
         // this row also pins the order: the missing colour image is reported before the undefined
         // format of image 2.
         a.config.swapchainImages[1].colorAttachmentImageDetails.imageHandle = VK_NULL_HANDLE;
         a.config.swapchainImages[2].colorAttachmentImageDetails.imageFormat = VK_FORMAT_UNDEFINED; // checked later
     },
     "No/invalid color attachment image details passed to kstInitFramework through "
     "KstSwapchainConfig::swapchainImages[1]::colorAttachmentImageDetails"},
    {"DepthFormatZero", [](InitArguments& a) { a.config.swapchainImages[0].depthAttachmentImageDetails.imageFormat =
                                                   VK_FORMAT_UNDEFINED; },
     "Invalid VkFormat passed to kstInitFramework through KstSwapchainConfig::swapchainImages[0]::imageDetails[1]::"
     "imageFormat"},
    {"ColorUsageZeroOnImage2",
     [](InitArguments& a) {
         useThreeImages(a.config);
         // In the message the first index is the image and the second the attachment, 0 for colour
         // and 1 for depth, so this change is reported as swapchainImages[2] and imageDetails[0].
         a.config.swapchainImages[2].colorAttachmentImageDetails.imageUsage = 0;
     },
     "Invalid VkImageUsageFlags passed to kstInitFramework through KstSwapchainConfig::swapchainImages[2]::"
     "imageDetails[0]::imageUsage"},
    {"DepthOnImage0Only",
     [](InitArguments& a) {
         useThreeImages(a.config);
         // Resets the whole depth entry, not just the handle, yet the expected error is the one
         // about mixed valid and invalid handles.
         a.config.swapchainImages[1].depthAttachmentImageDetails = {};
     },
     depthRule + "valid handle, while swapchainImages[1]  has a invalid handle"},
    {"DepthMissingOnImage0",
     [](InitArguments& a) {
         useThreeImages(a.config);
         // Image 0 is the reference the others are compared with. With its depth gone, images 1
         // and 2 both differ from it, and the message names the first of them, image 1.
         a.config.swapchainImages[0].depthAttachmentImageDetails = {};
     },
     depthRule + "invalid handle, while swapchainImages[1]  has a valid handle"},
    {"ColorFormatDiffersOnImage2",
     [](InitArguments& a) {
         // The bring-up chooses B8G8R8A8_SRGB on lavapipe's X11 surface.
         useThreeImages(a.config);
         // The format is a valid one, so the check for undefined formats passes and only the
         // comparison with image 0 can fail. Image 1 still matches, which makes element [2, 0] the
         // first mismatch.
         a.config.swapchainImages[2].colorAttachmentImageDetails.imageFormat = VK_FORMAT_R8G8B8A8_UNORM;
     },
     "Corresponding KstSwapchainImageDetails::imageFormat entries must be set to the same formats! However, "
     "element[2, 0] is set to R8G8B8A8Unorm, while element[0, 0] is set to B8G8R8A8Srgb"},
    {"DepthUsageDiffersOnImage1",
     [](InitArguments& a) {
         useThreeImages(a.config);
         // Adding a bit keeps the usage nonzero, so it passes the check for empty usage and fails
         // only when compared with image 0. The message lists both sets of flags, the added one
         // included.
         a.config.swapchainImages[1].depthAttachmentImageDetails.imageUsage |= VK_IMAGE_USAGE_SAMPLED_BIT;
     },
     "Corresponding KstSwapchainImageDetails::imageUsage entries must be set to the same values! However, "
     "element[1, 1] is set to { Sampled | DepthStencilAttachment }, while element[0, 1] is set to "
     "{ DepthStencilAttachment }"},
};

class InitMisuse : public ::testing::TestWithParam<InitMisuseCase> {};

// The child brings Vulkan up without starting the framework, since the call under test has to be
// the first kstInitFramework, made with the spoiled arguments.
TEST_P(InitMisuse, IsFatalWithItsMessage)
{
    const InitMisuseCase& c = GetParam();
    EXPECT_FATAL(
        {
            InitArguments arguments(childVulkan(bringUpOnly()).vulkan());
            c.spoil(arguments);
            arguments.start();
        },
        c.message);
}

INSTANTIATE_TEST_SUITE_P(Framework, InitMisuse, ::testing::ValuesIn(initMisuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the small extent comes from the bring-up of a real window instead of being written into the
// configuration afterwards, and both dimensions are below the limit.
TEST(FrameworkStart, RejectsAWindowOf100By100)
{
    EXPECT_FATAL(
        {
            VulkanTestOptions options = bringUpOnly();
            options.width = options.height = 100;
            InitArguments(childVulkan(options).vulkan()).start();
        },
        "VkExtent2D passed to kstInitFramework through KstSwapchainConfig::imageExtent are too small (less than 128)");
}

// Needs neither Vulkan nor a started framework, as an application must know the extension names
// before it creates its instance. The count is asserted first because the name is then read by
// index.
TEST(FrameworkStart, NamesItsInstanceExtension)
{
    uint32_t count = 0;
    const char** names = kstGetRequiredInstanceExtensions(&count);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(names[0], "VK_EXT_debug_utils");
}

// After a stop the frame functions must answer as they do before any start, with the same message,
// rather than work on released objects.
TEST(FrameworkStart, FrameFunctionsAreMisuseAfterTearDown)
{
    EXPECT_FATAL(
        {
            VulkanTestContext& vulkan = childVulkan();
            vulkan.stopFramework();
            kstStartRecordingCommands();
        },
        "Framework not initialized. Ensure to invoke kstInitFramework beforehand!");
}

// Covers both ways to have nothing to tear down: never started, and already stopped once. The
// first needs no Vulkan at all; the second shows that a repeated tear-down is refused instead of
// ignored.
TEST(FrameworkStart, TearDownWithoutARunningFrameworkIsMisuse)
{
    const char* const message = "Framework not initialized. Ensure to not invoke kstDestroyFramework beforehand!";
    EXPECT_FATAL(kstDestroyFramework(), message);
    EXPECT_FATAL(
        {
            VulkanTestContext& vulkan = childVulkan();
            vulkan.stopFramework();
            kstDestroyFramework();
        },
        message);
}

// Default options: the framework is running and has a depth attachment when the test body begins.
class FrameworkWithDepth : public VulkanTestFixture {};

TEST_F(FrameworkWithDepth, BuildsOneFramebufferWithColorAndDepthViewsPerSwapchainImage)
{
    const kst::State& s = kst::state();
    const size_t imageCount = vulkan().swapchainImages.size();
    EXPECT_TRUE(s.frameworkInitialized);
    EXPECT_EQ(kstGetDevice(), vulkan().device);
    // Asserted rather than expected, as is the number of clear value lists, because the loop below
    // subscripts both containers up to imageCount.
    ASSERT_EQ(s.attachmentViews.size(), imageCount);
    EXPECT_EQ(s.swapchainFramebuffers.size(), imageCount);
    ASSERT_EQ(s.clearValuesPerImage.size(), imageCount);
    for (size_t i = 0; i < imageCount; ++i) {
        EXPECT_EQ(s.attachmentViews[i].size(), 2u);
        EXPECT_EQ(s.clearValuesPerImage[i].size(), 2u);
        // Entry 1 belongs to the depth attachment, after colour at 0, so the depth member of the
        // clear value union is the one to read.
        EXPECT_FLOAT_EQ(s.clearValuesPerImage[i][1].depthStencil.depth, 1.0f);
    }
    EXPECT_TRUE(s.hasDepthAttachment);
    // Contains the bits of 0x480, the mask expected without depth, plus 0x300 that only a depth
    // attachment brings.
    EXPECT_EQ(s.acquireWaitStageMask, 0x780u);
    // Both values stay at -1 until a frame begins; the first acquire brings them to 0.
    EXPECT_EQ(s.frameCounter, -1);
    EXPECT_EQ(s.frameSlot, -1);
    EXPECT_NE(s.frameworkCommandPool, VK_NULL_HANDLE);
    EXPECT_NE(s.debugMessenger, VK_NULL_HANDLE) << "the bring-up enables VK_EXT_debug_utils where offered";
    // No submission precedes the first frame, so a fence that started unsignalled would leave the
    // first wait without anything to end it.
    EXPECT_EQ(vkGetFenceStatus(vulkan().device, s.frameFences[0]), VK_SUCCESS) << "frame fence starts signalled";
}

TEST_F(FrameworkWithDepth, TearDownReleasesItsObjectsButKeepsTheDevice)
{
    // Saved before the stop, to compare with what the framework reports afterwards.
    const VkDevice device = vulkan().device;
    context().stopFramework();
    const kst::State& s = kst::state();
    EXPECT_FALSE(s.frameworkInitialized);
    // The device was handed in by the caller, so tear-down neither destroys nor forgets it. The
    // lists and handles checked next belong to the framework and must be empty or null.
    EXPECT_EQ(kstGetDevice(), device);
    EXPECT_TRUE(s.attachmentViews.empty());
    EXPECT_TRUE(s.swapchainFramebuffers.empty());
    EXPECT_TRUE(s.recordedCommandBuffers.empty());
    EXPECT_EQ(s.frameworkRenderPass, VK_NULL_HANDLE);
    EXPECT_EQ(s.debugMessenger, VK_NULL_HANDLE);
}

// Brings Vulkan up without a depth attachment and leaves the framework stopped, so the test has to
// start it.
class FrameworkWithoutDepth : public VulkanTestFixture {
protected:
    FrameworkWithoutDepth() : VulkanTestFixture(bringUpOnly(false)) {}
};

TEST_F(FrameworkWithoutDepth, BuildsColorOnlyFramebuffers)
{
    context().startFramework();
    const kst::State& s = kst::state();
    for (const auto& views : s.attachmentViews)
        EXPECT_EQ(views.size(), 1u);
    EXPECT_FALSE(s.hasDepthAttachment);
    // The mask for depth, 0x780, less the 0x300 that belongs to the depth attachment.
    EXPECT_EQ(s.acquireWaitStageMask, 0x480u);
}

// Leaves the start to the test, which needs to alter the configuration and capture the output
// first.
class FrameworkBeforeStart : public VulkanTestFixture {
protected:
    FrameworkBeforeStart() : VulkanTestFixture(bringUpOnly()) {}
};

TEST_F(FrameworkBeforeStart, WarnsWithoutFlushWhenTheConfiguredExtentDiffersFromTheSurfaceAndKeepsIt)
{
    // A copy, so the fixture's own configuration keeps the real extent of 800 by 800.
    KstSwapchainConfig config = vulkan().swapchainConfig;
    config.imageExtent = {700, 600}; // smaller than the images, so the framebuffers stay valid
    // Has to exist before the framework starts, since the warning is printed during the start.
    CapturedStdout captured;
    context().startFramework(config);
    EXPECT_NE(captured.text().find("WARNING: Swapchain config's extents[700x600] do not match the surface "
                                   "capabilities' extents[800x800] (in "),
              std::string::npos)
        << captured.text();
    // A warning lets the program go on, and the test fixes that it does so without flushing the
    // output.
    EXPECT_EQ(captured.flushes(), 0);
    // The configured extent wins over the one reported by the surface; both of its dimensions lie
    // above the minimum of 128, so the difference leads to a warning and not to a fatal error.
    EXPECT_EQ(kst::state().swapchainExtent.width, 700u);
    EXPECT_EQ(kst::state().swapchainExtent.height, 600u);
}

class FrameworkSmallestWindow : public VulkanTestFixture {
protected:
    // Static because it supplies the argument of the base class constructor, which runs before
    // there is an object to call a member on.
    static VulkanTestOptions smallest()
    {
        VulkanTestOptions options;
        options.width = options.height = 128;
        return options;
    }
    FrameworkSmallestWindow() : VulkanTestFixture(smallest()) {}
};

// The limit itself is allowed: 127 is refused by the table above, 128 starts normally.
TEST_F(FrameworkSmallestWindow, Accepts128By128)
{
    EXPECT_TRUE(kst::state().frameworkInitialized);
}

} // namespace
