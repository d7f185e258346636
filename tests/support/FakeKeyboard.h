#pragma once
// Holds keys down on the X server through XTest, so that glfwGetKey sees them the way it sees a real
// keyboard: press() and release() return once GLFW reports the new state after polling its events.
#include <vector>

struct GLFWwindow;
struct _XDisplay;

class FakeKeyboard {
public:
    explicit FakeKeyboard(GLFWwindow* window);
    // Releases every key still held.
    ~FakeKeyboard();
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    // A GLFW key code; false when GLFW did not see the change within a few seconds.
    bool press(int glfwKey);
    bool release(int glfwKey);

private:
    bool send(int glfwKey, bool down);

    GLFWwindow* window;
    _XDisplay* display; // a connection of its own to the server GLFW uses
    std::vector<int> held;
};
