#include "GameRun.h"

#include <cstdlib>
#include <string>

#include <GLFW/glfw3.h>

#include "GamePipelines.h"
#include "KstLog.h"
#include "PlayLoop.h"
#include "RunSettings.h"
#include "Utils/CommandLineArgs.h"
#include "Utils/FrameworkLifecycle.h"
#include "VulkanBringUp.h"
#include "WindowCallbacks.h"
#include "WorldResources.h"

namespace {

GLFWwindow* openWindow(const WindowSettings& settings)
{
    glfwSetErrorCallback(errorCallback);
    if (!glfwInit())
        KST_FATAL("Failed to init GLFW");
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    // GLFW asserts on a size below zero; no window can be made without a positive size anyway.
    if (settings.width <= 0 || settings.height <= 0) {
        KST_LOG_ERROR("The window settings ask for a window of " + std::to_string(settings.width) + " x " +
                      std::to_string(settings.height) + " pixels");
        KST_FATAL("Failed to create GLFW window");
    }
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

// A close request does not end this wait: only Enter does.
void waitForEnter(GLFWwindow* window)
{
    do {
        glfwPollEvents();
    } while (glfwGetKey(window, GLFW_KEY_ENTER) != GLFW_PRESS);
}

// The reverse of start-up: whatever refers to the framework's buffers and images goes before the
// framework, and the framework before the Vulkan objects it took over.
void shutDown(GLFWwindow* window, VulkanBringUp& vulkan, const GamePipelines& pipelines,
              SharedRenderObjects& shared, const SceneSupportObjects& support)
{
    vkDeviceWaitIdle(vulkan.device);
    destroyShadowMap(support.shadowMap);
    destroySwapchainDepthImage(vulkan);
    destroyDescriptorPoolAndLayout(vulkan.device, shared);
    destroyGamePipelines(pipelines);
    destroySamplersAndCommandPool(vulkan.device, shared);
    destroyFramework();
    tearDownVulkan(vulkan);
    glfwDestroyWindow(window);
    glfwTerminate();
}

} // namespace

int runGame(int argc, char** argv)
{
    try {
        CommandLineArgs args;
        parseCommandLineArgs(args, argc, argv);
        const WindowSettings windowSettings = readWindowSettings();
        const bool depthTest = readDepthTestSetting(args);

        GLFWwindow* window = openWindow(windowSettings);
        VulkanBringUp vulkan = bringUpVulkan(window, windowSettings.width, windowSettings.height, depthTest);

        startFramework(vulkan);
        const GamePipelines pipelines = createGamePipelines();
        SharedRenderObjects shared = createSharedRenderObjects(vulkan);
        glfwSetKeyCallback(window, keyCallback);
        KST_LOG("PASSES pipelines");
        const SceneSupportObjects support(vulkan, shared);

        waitForEnter(window);
        enableGamePipelineHotReload(window);

        runPlayLoop(window, args, swapchainCaptureOf(vulkan));
        runEndScreen(window);

        shutDown(window, vulkan, pipelines, shared, support);
        return 0;
    } catch (...) {
        // Whatever ended the run has already said why.
        return EXIT_FAILURE;
    }
}
