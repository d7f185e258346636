/*
 * Draws frames with given pipelines through the framework's wait, record and present cycle,
 * optionally reading one pixel back by way of a PPM screenshot. drawFrame and
 * drawFrameAndReadPixel both go through drawFrameThen and differ only in the step run between the
 * end of recording and the present. Teardown looks up what a test left behind in the framework's
 * own pipeline records, so that check has to come before the framework stops.
 */
#include "FrameworkContext.h"

#include <iostream>

#include "KstPipelineState.h"
#include "PictureFiles.h"
#include "Utils/ScreenshotPpm.h"

FrameworkContext::FrameworkContext(const VulkanTestOptions& options) : context_(options) {}

FrameworkContext::~FrameworkContext()
{
    tearDown();
}

void FrameworkContext::tearDown()
{
    // The destructor also gets here after an explicit tearDown; with the framework no longer
    // running there are no records to check and no device to wait for.
    if (!context_.frameworkRunning())
        return;
    vkDeviceWaitIdle(vulkan().device);
    // The handles are copied out first because destroying a pipeline removes its record, which
    // would disturb a loop running over the map itself.
    std::vector<VkPipeline> leftOver;
    for (const auto& entry : kst::pipelineState().pipelineRecords)
        leftOver.push_back(entry.first);
    // ADD_FAILURE marks the test as failed without leaving the function, so the cleanup below
    // still runs.
    if (!leftOver.empty())
        ADD_FAILURE() << leftOver.size() << " pipeline(s) were not destroyed by the test";
    for (VkPipeline pipeline : leftOver)
        kstDestroyGraphicsPipeline(pipeline);
    context_.stopFramework();
}

std::string stdoutOf(const std::function<void()>& call)
{
    // GoogleTest allows one stdout capture at a time, so the call must not use stdoutOf itself.
    testing::internal::CaptureStdout();
    try {
        call();
    } catch (...) {
        // The capture has to end on this path too, or stdout would stay redirected and the next
        // capture would abort.
        std::cout << testing::internal::GetCapturedStdout();
        throw;
    }
    const std::string text = testing::internal::GetCapturedStdout();
    std::cout << text << std::flush;
    return text;
}

void destroyPipelinesWhenIdle(std::initializer_list<VkPipeline> pipelines)
{
    vkDeviceWaitIdle(kstGetDevice());
    for (VkPipeline pipeline : pipelines)
        kstDestroyGraphicsPipeline(pipeline);
}

KstGraphicsPipelineConfig bareConfig(const char* vertexSource, const char* fragmentSource)
{
    // The strings are GLSL text or file paths, depending on the flag given to
    // kstCreateGraphicsPipeline along with the config. Null is passed through unchanged for the
    // misuse tests.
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
    // An empty function tests false, which is how drawFrame skips this step. The step must come
    // before the present, because afterwards the image belongs to the presentation engine.
    if (beforePresent)
        beforePresent();
    kstPresentCurrentSwapchainImage();
}

Rgb pixelOfPpm(const std::filesystem::path& path, uint32_t x, uint32_t y)
{
    const std::optional<RgbPicture> picture = readPpm(path.string());
    if (!picture || x >= picture->width || y >= picture->height)
        throw std::runtime_error("unexpected screenshot " + path.string());
    // Pixels lie row by row, three bytes each: in a picture 800 wide, (400, 400) is pixel 320400
    // and starts at byte 961200. Widening y first keeps the product out of 32-bit arithmetic.
    const uint8_t* rgb = &picture->rgb[(size_t(y) * picture->width + x) * 3];
    return {rgb[0], rgb[1], rgb[2]};
}

} // namespace

void drawFrame(const std::vector<VkPipeline>& pipelines)
{
    drawFrameThen(pipelines, {});
}

std::ostream& operator<<(std::ostream& out, const Rgb& color)
{
    // uint8_t would be streamed as a character; the casts make red print as (255, 0, 0).
    return out << "(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue) << ")";
}

Rgb drawFrameAndReadPixel(FrameworkContext& framework, const std::vector<VkPipeline>& pipelines, uint32_t x,
                          uint32_t y, const std::filesystem::path& scratchFolder)
{
    VulkanBringUp& v = framework.vulkan();
    const std::string baseName = (scratchFolder / "frame").string();
    // The image index is read inside the callback because drawFrameThen only then has waited for
    // this frame's swapchain image.
    drawFrameThen(pipelines, [&] {
        saveScreenshotPpm(baseName, v.swapchainImages[kstGetCurrentSwapchainImageIndex()], v.swapchainExtent.width,
                          v.swapchainExtent.height, v.surfaceFormat.format, v.device, v.physicalDevice, v.queue,
                          v.queueFamilyIndex);
    });
    return pixelOfPpm(baseName + ".ppm", x, y);
}
