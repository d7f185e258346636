/*
 * Turns cursor movement into the global yaw and pitch that the camera reads on its next update.
 * The state is global because GLFW calls a plain function, and each event is measured from the
 * position the previous one stored.
 */
#include "GameLogic/Player/MouseLook.h"

float cameraYaw = -90.0f;
float cameraPitch = 0.0f;
float cameraFieldOfView = 60.0f;
float mouseSensitivity = 0.1f;
bool firstCursorEvent = true;
float lastCursorX = 400.0f;
float lastCursorY = 300.0f;

namespace {
constexpr float maxPitch = 89.0f;
}

void mouseCallback(GLFWwindow* /*window*/, double x, double y)
{
    if (firstCursorEvent) {
        firstCursorEvent = false;
        lastCursorX = static_cast<float>(x);
        lastCursorY = static_cast<float>(y);
    }
    // At sensitivity 0.1, moving from x 400 to 410 adds 1 degree of yaw; the first event gives 0.
    const float xOffset = static_cast<float>(x - lastCursorX);
    const float yOffset = static_cast<float>(y - lastCursorY);
    lastCursorX = static_cast<float>(x);
    lastCursorY = static_cast<float>(y);

    // Screen y grows downward, so moving the mouse down looks down.
    cameraYaw += xOffset * mouseSensitivity;
    cameraPitch -= yOffset * mouseSensitivity;
    // At 90 degrees front would be parallel to worldUp and the camera could not derive right.
    if (cameraPitch > maxPitch)
        cameraPitch = maxPitch;
    if (cameraPitch < -maxPitch)
        cameraPitch = -maxPitch;
}
