/*
 * Carries the program from its settings to its exit status: window, Vulkan, framework and
 * pipelines, then the world and its scene, the wait for Enter, play, the end screen and shut-down.
 * Later stages use what earlier ones made, so the order of creation matters, and release runs
 * largely the other way. Any exception on the way leads to a report and a failure status.
 */
#include "GameLogic/Run/GameRun.h"

#include <cstdlib>
#include <exception>

#include <GLFW/glfw3.h>

#include "GameLogic/Run/FrameOfPlay.h"
#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/Run/GameWorld.h"
#include "KstLog.h"
#include "GameLogic/Run/PlayLoop.h"
#include "GameLogic/Run/RunSettings.h"
#include "GameLogic/Run/StartUp.h"
#include "GameLogic/Run/RunFailure.h"
#include "Utils/CommandLineArgs.h"
#include "vulkanInitialization/VulkanBringUp.h"
#include "GameLogic/Run/WindowCallbacks.h"
#include "GameLogic/Run/SharedRenderObjects.h"
#include "GameLogic/Run/WorldSetUp.h"

namespace {

// A close request does not end this wait: only Enter does.
void waitForEnter(GLFWwindow* window)
{
    // Events are polled before the key is read, because glfwGetKey only knows what has been
    // processed.
    do {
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
        const int width = windowSettings.width;
        const int height = windowSettings.height;

        GLFWwindow* window = openWindow(windowSettings);
        VulkanBringUp vulkan = bringUpVulkan(window, width, height, depthTest);

        startFramework(vulkan);
        const GamePipelines pipelines = createGamePipelines();
        SharedRenderObjects shared = createSharedRenderObjects(vulkan);
        // Declared after the Vulkan objects so that, when an exception unwinds the block, the
        // world is destroyed before them.
        GameWorld world(vulkan.device);
        createPhysicsAndPlayer(world, window, width, height);
        glfwSetKeyCallback(window, keyCallback);
        KST_LOG("PASSES pipelines");
        ShadowLightAndUploads support(vulkan, shared);
        buildScene(world, WorldSetUpContext{window, &vulkan, &shared, &support, &pipelines, width, height});

        waitForEnter(window);
        FrameOfPlay frame(world, window, pipelines, support, width, height);
        enableGamePipelineHotReload(window);

        runPlayLoop(window, args, swapchainCaptureOf(vulkan), frame.steps());
        runGameEndScreen(world, window, pipelines);

        // The last submitted frame may still use the textures and buffers released below.
        vkDeviceWaitIdle(vulkan.device);
        // Must precede releaseGameObjects, which drops the pointers to the HUD and the start
        // screen.
        world.destroyScreenTextures();
        world.releaseGameObjects();
        // The game objects release their buffers through the framework, so it goes after them.
        releaseStartUpObjects(window, vulkan, pipelines, shared, support);
        return 0;
    } catch (...) {
        reportRunFailure(std::current_exception());
        return EXIT_FAILURE;
    }
}
