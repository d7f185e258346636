#include "GameLogic/Run/PlayLoop.h"

#include <string>

#include <GLFW/glfw3.h>

#include "KstLog.h"
#include "Utils/CommandLineArgs.h"
#include "Utils/ScreenshotPpm.h"
#include "VulkanKestrel.h"

namespace {

void pollEvents()
{
    glfwPollEvents();
    // The hot-reload key only asks for the rebuild; it runs here, outside GLFW's callback.
    kstHandlePendingHotReload();
}

// Acquires an image, records the render pass with the given draws and submits it; presenting is left to the caller.
void recordAndSubmitFrame(const RecordFrameDraws& recordDraws)
{
    kstWaitForNextSwapchainImage();
    kstStartRecordingCommands();
    if (recordDraws)
        recordDraws(kstGetCurrentCommandBuffer());
    kstEndRecordingCommands();
}

// Copies the frame's image while it still belongs to the run, before it is presented.
void saveHeadlessScreenshot(const CommandLineArgs& args, const SwapchainCapture& capture)
{
    if ((capture.usage & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) == 0) {
        KST_LOG_ERROR("No screenshot taken: the swapchain images were not created with "
                      "VK_IMAGE_USAGE_TRANSFER_SRC_BIT");
        return;
    }
    const uint32_t index = kstGetCurrentSwapchainImageIndex();
    const std::string baseName = args.setFilename ? args.filename : "screenshot";
    saveScreenshotPpm(baseName, capture.swapchainImages[index], capture.width, capture.height, capture.format,
                      capture.device, capture.physicalDevice, capture.queue, capture.queueFamilyIndex);
}

} // namespace

void runPlayLoop(GLFWwindow* window, const CommandLineArgs& args, const SwapchainCapture& capture,
                 const PlayFrameSteps& steps)
{
    while (!glfwWindowShouldClose(window)) {
        if (steps.beforeEvents)
            steps.beforeEvents();
        pollEvents();
        if (steps.advance && !steps.advance())
            return;
        kstWaitForPreviousFrame();
        if (steps.prepareDraws)
            steps.prepareDraws();
        recordAndSubmitFrame(steps.recordDraws);
        if (args.runHeadless) {
            saveHeadlessScreenshot(args, capture);
            kstPresentCurrentSwapchainImage();
            return;
        }
        kstPresentCurrentSwapchainImage();
    }
}

void runEndScreen(GLFWwindow* window, const RecordFrameDraws& drawEndFrame)
{
    do {
        if (drawEndFrame) {
            recordAndSubmitFrame(drawEndFrame);
            kstPresentCurrentSwapchainImage();
        }
        pollEvents();
    } while (glfwGetKey(window, GLFW_KEY_ESCAPE) != GLFW_PRESS);
}
