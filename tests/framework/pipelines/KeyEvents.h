#pragma once
// Key events fed straight into the key callback that is installed on a window, as glfwPollEvents would.
#include <vector>

#include <GLFW/glfw3.h>

struct KeyEvent {
    GLFWwindow* window;
    int key, scancode, action, mods;
    bool operator==(const KeyEvent& other) const
    {
        return window == other.window && key == other.key && scancode == other.scancode && action == other.action &&
               mods == other.mods;
    }
};

inline GLFWkeyfun installedKeyCallback(GLFWwindow* window)
{
    const GLFWkeyfun installed = glfwSetKeyCallback(window, nullptr);
    glfwSetKeyCallback(window, installed);
    return installed;
}

inline void sendKey(GLFWwindow* window, int key, int action, int mods = 0)
{
    installedKeyCallback(window)(window, key, 0, action, mods);
}

// Stands in for the game's own key callback.
struct GameKeyCallback {
    static std::vector<KeyEvent>& received()
    {
        static std::vector<KeyEvent> events;
        return events;
    }
    static void callback(GLFWwindow* window, int key, int scancode, int action, int mods)
    {
        received().push_back({window, key, scancode, action, mods});
    }
};
