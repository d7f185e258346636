#pragma once
// Mouse look: the cursor callback turns these angles, and the camera rebuilds its vectors from them.
struct GLFWwindow;

extern float cameraYaw;         // degrees; -90 looks along -z
extern float cameraPitch;       // degrees, kept within [-89, 89]
extern float cameraFieldOfView; // vertical, degrees
extern float mouseSensitivity;  // degrees per pixel
extern bool firstCursorEvent;   // the next cursor event only records the position
extern float lastCursorX;       // pixels
extern float lastCursorY;       // pixels

// The GLFW cursor-position callback.
void mouseCallback(GLFWwindow* window, double x, double y);
