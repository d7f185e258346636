#include "PreviewSession.h"

#include <GLFW/glfw3.h>

#include "KstLog.h"
#include "RunSettings.h"
#include "Utils/FrameworkLifecycle.h"
#include "WindowCallbacks.h"

namespace {

// The game's window size, never full screen: the pictures have the size of the game's frames.
GLFWwindow* openPreviewWindow()
{
    const WindowSettings settings = readWindowSettings();
    glfwSetErrorCallback(errorCallback);
    if (!glfwInit())
        KST_FATAL("Failed to init GLFW");
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(settings.width, settings.height, "Brindlewick asset preview", nullptr, nullptr);
    if (window == nullptr)
        KST_FATAL("Failed to create GLFW window");
    return window;
}

VulkanBringUp bringUpForPreview(GLFWwindow* window)
{
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window, &width, &height);
    return bringUpVulkan(window, width, height, true);
}

GamePipelines startFrameworkWithPipelines(const VulkanBringUp& vulkan)
{
    if (!initFramework(vulkan.instance, vulkan.surface, vulkan.physicalDevice, vulkan.device, vulkan.queue,
                       vulkan.swapchainConfig))
        KST_FATAL("Failed to init HALVO framework");
    return createGamePipelines();
}

} // namespace

PreviewSession::PreviewSession()
    : window_(openPreviewWindow()), vulkan_(bringUpForPreview(window_)),
      pipelines_(startFrameworkWithPipelines(vulkan_)), shared_(createSharedRenderObjects(vulkan_)),
      support_(vulkan_, shared_)
{
}

PreviewSession::~PreviewSession()
{
    vkDeviceWaitIdle(vulkan_.device);
    destroyShadowMap(support_.shadowMap);
    destroySwapchainDepthImage(vulkan_);
    destroyDescriptorPoolAndLayout(vulkan_.device, shared_);
    destroyGamePipelines(pipelines_);
    destroySamplersAndCommandPool(vulkan_.device, shared_);
    destroyFramework();
    tearDownVulkan(vulkan_);
    glfwDestroyWindow(window_);
    glfwTerminate();
}

SwapchainCapture PreviewSession::capture() const
{
    return swapchainCaptureOf(vulkan_);
}
