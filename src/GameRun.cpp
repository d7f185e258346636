/*
 * Runs the game from start to exit status: settings, window, Vulkan, framework and pipelines, a
 * wait for Enter, the play loop, the end screen and the release. Each stage uses what the earlier
 * ones returned, so the order is fixed. An exception from a stage ends the run with EXIT_FAILURE.
 */
#include "GameRun.h"

#include <cstdlib>

#include <GLFW/glfw3.h>

#include "GamePipelines.h"
#include "KstLog.h"
#include "PlayLoop.h"
#include "RunSettings.h"
#include "StartUp.h"
#include "Utils/CommandLineArgs.h"
#include "VulkanBringUp.h"
#include "WindowCallbacks.h"
#include "WorldResources.h"

namespace {

// A close request does not end this wait: only Enter does.
void waitForEnter(GLFWwindow* window)
{
    do {
        // glfwGetKey reports the state last seen by event processing, so without this poll the
        // loop would never notice the key.
        glfwPollEvents();
    } while (glfwGetKey(window, GLFW_KEY_ENTER) != GLFW_PRESS);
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

        // The GPU may still be using the objects; they can be destroyed only once it is idle.
        vkDeviceWaitIdle(vulkan.device);
        releaseStartUpObjects(window, vulkan, pipelines, shared, support);
        return 0;
    } catch (...) {
        // Whatever ended the run has already said why.
        return EXIT_FAILURE;
    }
}
