/*
 * Opens the GLFW window, hands the Vulkan objects to the framework, and undoes all of it at
 * shut-down. A failed step of the start-up is fatal, so a window that is returned is never null.
 */
#include "GameLogic/Run/StartUp.h"

#include <string>

#include <GLFW/glfw3.h>

#include "KstLog.h"
#include "Utils/FrameworkLifecycle.h"
#include "GameLogic/Run/WindowCallbacks.h"

GLFWwindow* openWindow(const WindowSettings& settings)
{
    // GLFW allows the callback to be set before glfwInit, and only then is a failure of glfwInit
    // itself reported.
    glfwSetErrorCallback(errorCallback);
    if (!glfwInit())
        KST_FATAL("Failed to init GLFW");
    // A window with an OpenGL context could not be given a Vulkan surface.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    // GLFW asserts on a size below zero; no window can be made without a positive size anyway.
    if (settings.width <= 0 || settings.height <= 0) {
        KST_LOG_ERROR("The window settings ask for a window of " + std::to_string(settings.width) + " x " +
                      std::to_string(settings.height) + " pixels");
        KST_FATAL("Failed to create GLFW window");
    }
    // A monitor makes the window full screen; null makes it an ordinary window.
    GLFWmonitor* monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    GLFWwindow* window = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), monitor, nullptr);
    if (window == nullptr)
        KST_FATAL("Failed to create GLFW window");
    return window;
}

void startFramework(const VulkanBringUp& vulkan)
{
    if (!initFramework(vulkan.instance, vulkan.surface, vulkan.physicalDevice, vulkan.device, vulkan.queue,
                       vulkan.swapchainConfig))
        KST_FATAL("Failed to init HALVO framework");
}

void releaseStartUpObjects(GLFWwindow* window, VulkanBringUp& vulkan, const GamePipelines& pipelines,
                           SharedRenderObjects& shared, const ShadowLightAndUploads& support)
{
    destroyShadowMap(support.shadowMap);
    destroySwapchainDepthImage(vulkan);
    destroyDescriptorPoolAndLayout(vulkan.device, shared);
    destroyGamePipelines(pipelines);
    destroySamplersAndCommandPool(vulkan.device, shared);
    destroyFramework();
    // The surface belongs to the window, so Vulkan goes first. glfwTerminate comes last because
    // glfwDestroyWindow needs GLFW initialised.
    tearDownVulkan(vulkan);
    glfwDestroyWindow(window);
    glfwTerminate();
}
