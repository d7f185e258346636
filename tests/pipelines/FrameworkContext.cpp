/*
 * Holds the framework for a test, draws frames with the given pipelines and reads single pixels
 * back through a screenshot file. Every frame here goes through drawFrameThen, whose hook runs
 * between the end of recording and the present; the screenshot is taken there. Teardown waits for
 * the device, reports and destroys the pipelines still on record, and only then stops the
 * framework.
 */
#include "FrameworkContext.h"

#include <fstream>
#include <iostream>

#include "KstPipelineState.h"
#include "Utils/ScreenshotPpm.h"

FrameworkContext::FrameworkContext(const VulkanTestOptions& options) : context_(options) {}

FrameworkContext::~FrameworkContext()
{
    tearDown();
}

void FrameworkContext::tearDown()
{
    // Lets the destructor call this again after an earlier teardown has stopped the framework.
    if (!context_.frameworkRunning())
        return;
    vkDeviceWaitIdle(vulkan().device);
    std::vector<VkPipeline> leftOver;
    // The handles are copied out first, so the loop that destroys pipelines does not walk the
    // records meanwhile.
    for (const auto& entry : kst::pipelineState().pipelineRecords)
        leftOver.push_back(entry.first);
    // ADD_FAILURE does not leave the function, so the clean-up below still runs.
    if (!leftOver.empty())
        ADD_FAILURE() << leftOver.size() << " pipeline(s) were not destroyed by the test";
    for (VkPipeline pipeline : leftOver)
        kstDestroyGraphicsPipeline(pipeline);
    context_.stopFramework();
}

std::string stdoutOf(const std::function<void()>& call)
{
    testing::internal::CaptureStdout();
    try {
        call();
    } catch (...) {
        // The capture has to end on this way out too: GoogleTest allows one stdout capture at a
        // time, and the text printed before the exception would be lost.
        std::cout << testing::internal::GetCapturedStdout();
        throw;
    }
    const std::string text = testing::internal::GetCapturedStdout();
    std::cout << text << std::flush;
    return text;
}

void destroyPipelinesWhenIdle(std::initializer_list<VkPipeline> pipelines)
{
    // Vulkan forbids destroying a pipeline while submitted commands still use it.
    vkDeviceWaitIdle(kstGetDevice());
    for (VkPipeline pipeline : pipelines)
        kstDestroyGraphicsPipeline(pipeline);
}

KstGraphicsPipelineConfig bareConfig(const char* vertexSource, const char* fragmentSource)
{
    // Everything but the two shaders keeps the default of the config type.
    KstGraphicsPipelineConfig config;
    config.vertexShaderPath = vertexSource;
    config.fragmentShaderPath = fragmentSource;
    return config;
}

namespace {

void drawFrameThen(const std::vector<VkPipeline>& pipelines, const std::function<void()>& beforePresent)
{
    kstWaitForNextSwapchainImage();
    kstStartRecordingCommands();
    const VkCommandBuffer commandBuffer = kstGetCurrentCommandBuffer();
    for (VkPipeline pipeline : pipelines) {
        kstCmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
        vkCmdDraw(commandBuffer, 3, 1, 0, 0);
    }
    kstEndRecordingCommands();
    // Once presented, the image is no longer the application's to read, so a hook that copies it
    // must run before the present.
    if (beforePresent)
        beforePresent();
    kstPresentCurrentSwapchainImage();
}

Rgb pixelOfPpm(const std::filesystem::path& path, uint32_t x, uint32_t y)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    uint32_t width = 0, height = 0, maximum = 0;
    file >> magic >> width >> height >> maximum;
    // Skips the single whitespace after the maximum; the pixel bytes start right behind it.
    file.get();
    if (magic != "P6" || x >= width || y >= height)
        throw std::runtime_error("unexpected screenshot " + path.string());
    // Three bytes a pixel, row by row: at width 800, pixel (2, 1) lies (1 * 800 + 2) * 3 = 2406
    // bytes on.
    file.seekg((static_cast<std::streamoff>(y) * width + x) * 3, std::ios::cur);
    char rgb[3] = {};
    file.read(rgb, 3);
    return {static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2])};
}

} // namespace

void drawFrame(const std::vector<VkPipeline>& pipelines)
{
    drawFrameThen(pipelines, {});
}

std::ostream& operator<<(std::ostream& out, const Rgb& color)
{
    // Without the casts the bytes would print as characters.
    return out << "(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue) << ")";
}

Rgb drawFrameAndReadPixel(FrameworkContext& framework, const std::vector<VkPipeline>& pipelines, uint32_t x,
                          uint32_t y, const std::filesystem::path& scratchFolder)
{
    VulkanBringUp& v = framework.vulkan();
    const std::string baseName = (scratchFolder / "frame").string();
    drawFrameThen(pipelines, [&] {
        saveScreenshotPpm(baseName, v.swapchainImages[kstGetCurrentSwapchainImageIndex()], v.swapchainExtent.width,
                          v.swapchainExtent.height, v.surfaceFormat.format, v.device, v.physicalDevice, v.queue,
                          v.queueFamilyIndex);
    });
    return pixelOfPpm(baseName + ".ppm", x, y);
}
