#pragma once
#include <GLFW/glfw3.h>

// Prints GLFW's error reports: "GLFW error <code>: <description>".
void errorCallback(int errorCode, const char* description);
// Closes the window when Escape is released.
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
