/*
 * Prints GLFW's errors to standard output and turns an Escape release into a close request.
 */
#include "GameLogic/Run/WindowCallbacks.h"

#include <iostream>

void errorCallback(int errorCode, const char* description)
{
    std::cout << "GLFW error " << errorCode << ": " << (description ? description : "") << std::endl;
}

void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/)
{
    // This only sets a flag; the window stays until the code that polls it acts.
    if (action == GLFW_RELEASE && key == GLFW_KEY_ESCAPE)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
}
