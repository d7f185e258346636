/*
 * Both functions share one helper, which sends a real button event through xdotool and then
 * processes GLFW events until the window reports the expected state. It throws if the command
 * fails or the state has not come after ten seconds.
 */
#include "MouseButton.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <GLFW/glfw3.h>

namespace {

void sendAndAwait(GLFWwindow* window, const std::string& action, int expectedState)
{
    int x = 0, y = 0, width = 0, height = 0;
    glfwGetWindowPos(window, &x, &y);
    glfwGetWindowSize(window, &width, &height);
    // X numbers the left button 1. A window of 800 x 800 at (100, 50) gives "xdotool mousemove 500
    // 450 mousedown 1".
    const std::string command = "xdotool mousemove " + std::to_string(x + width / 2) + " " +
                                std::to_string(y + height / 2) + " " + action + " 1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
    // Not a timing assumption: the state is awaited; the limit only ends a test whose events never come.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) != expectedState) {
        if (std::chrono::steady_clock::now() > giveUp)
            throw std::runtime_error("GLFW never saw the button after: " + command);
        // GLFW updates the button state only while it processes events, so the loop must do that
        // itself. The short timeout lets the deadline be checked even when no event arrives.
        glfwWaitEventsTimeout(0.05);
    }
}

} // namespace

void pressLeftButton(GLFWwindow* window)
{
    sendAndAwait(window, "mousedown", GLFW_PRESS);
}

void releaseLeftButton(GLFWwindow* window)
{
    sendAndAwait(window, "mouseup", GLFW_RELEASE);
}
