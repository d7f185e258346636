/*
 * Brings up window, Vulkan, framework, pipelines and shared objects in the constructor's
 * initialiser list, each step using the results of earlier ones, and gives them back together on
 * release.
 */
#include "PreviewSession.h"

#include <GLFW/glfw3.h>

#include "GameLogic/Run/RunSettings.h"
#include "GameLogic/Run/StartUp.h"

namespace {

// The game's window size, never full screen: the pictures have the size of the game's frames.
GLFWwindow* openPreviewWindow()
{
    WindowSettings settings = readWindowSettings();
    settings.fullscreen = false;
    settings.title = "Brindlewick asset preview";
    return openWindow(settings);
}

VulkanBringUp bringUpForPreview(GLFWwindow* window)
{
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window, &width, &height);
    return bringUpVulkan(window, width, height, true);
}

// Joins two steps in one initialiser, so that the framework is running before the pipelines are
// created.
GamePipelines startFrameworkWithPipelines(const VulkanBringUp& vulkan)
{
    startFramework(vulkan);
    return createGamePipelines();
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here, so the
// declarations must keep window, Vulkan, pipelines, shared objects, support.
PreviewSession::PreviewSession()
    : window_(openPreviewWindow()), vulkan_(bringUpForPreview(window_)),
      pipelines_(startFrameworkWithPipelines(vulkan_)), shared_(createSharedRenderObjects(vulkan_)),
      support_(vulkan_, shared_)
{
}

void PreviewSession::release()
{
    vkDeviceWaitIdle(vulkan_.device);
    releaseStartUpObjects(window_, vulkan_, pipelines_, shared_, support_);
}

SwapchainCapture PreviewSession::capture() const
{
    return swapchainCaptureOf(vulkan_);
}
