#include "GameRun.h"

#include <cstdlib>
#include <exception>

#include <GLFW/glfw3.h>

#include "KstLog.h"
#include "RunSettings.h"
#include "Utils/CommandLineArgs.h"
#include "WindowCallbacks.h"

namespace {

GLFWwindow* openWindow(const WindowSettings& settings)
{
    glfwSetErrorCallback(errorCallback);
    if (!glfwInit())
        KST_FATAL("Failed to init GLFW");
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWmonitor* monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    GLFWwindow* window = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), monitor, nullptr);
    if (window == nullptr)
        KST_FATAL("Failed to create GLFW window");
    return window;
}

// A close request does not end this wait: only Enter does.
void waitForEnter(GLFWwindow* window)
{
    do {
        glfwPollEvents();
    } while (glfwGetKey(window, GLFW_KEY_ENTER) != GLFW_PRESS);
}

void runPlayLoop(GLFWwindow* window)
{
    while (!glfwWindowShouldClose(window))
        glfwPollEvents();
}

void closeWindow(GLFWwindow* window)
{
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
        (void)depthTest; // chooses the swapchain's depth attachment once Vulkan is brought up

        GLFWwindow* window = openWindow(windowSettings);
        glfwSetKeyCallback(window, keyCallback);
        waitForEnter(window);
        runPlayLoop(window);
        closeWindow(window);
        return 0;
    } catch (...) {
        // Whatever ended the run has already said why.
        return EXIT_FAILURE;
    }
}
