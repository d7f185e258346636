#pragma once
// The real left mouse button over a test window: X events sent with xdotool (pointer moved over the window
// first, as no window manager runs), then the window's events polled until GLFW reports the new state.
struct GLFWwindow;

void pressLeftButton(GLFWwindow* window);
void releaseLeftButton(GLFWwindow* window);
