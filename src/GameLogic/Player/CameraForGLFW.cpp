/*
 * Turns the polled keys and the mouse-look angles into a walking velocity, a jump vector and the
 * view. update() belongs after glfwPollEvents, since glfwGetKey reports the state left by the last
 * poll, and it rebuilds the direction vectors before the keys are read because move() walks along
 * front and right. The position is not changed here: the frame of play moves the body by velocity
 * and then places the camera on it.
 */
#include "GameLogic/Player/CameraForGLFW.h"

#include <cmath>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/Player/MouseLook.h"
#include "Utils/Projection.h"

namespace Student {

namespace {

constexpr float radiansPerDegree = 0.017453292f;

bool eitherPressed(GLFWwindow* window, int arrowKey, int letterKey)
{
    return glfwGetKey(window, arrowKey) == GLFW_PRESS || glfwGetKey(window, letterKey) == GLFW_PRESS;
}

} // namespace

void CameraForGLFW::update()
{
    lastFrameTime = currentFrameTime;
    currentFrameTime = static_cast<float>(glfwGetTime());
    deltaTime = currentFrameTime - lastFrameTime;

    updateVectors();

    // Starting from zero each frame stops the walk when no key is held, and opposite keys cancel
    // out.
    velocity = glm::vec3(0.0f);
    if (eitherPressed(glfwWindow, GLFW_KEY_UP, GLFW_KEY_W))
        move(CameraDirection::Forward);
    if (eitherPressed(glfwWindow, GLFW_KEY_DOWN, GLFW_KEY_S))
        move(CameraDirection::Backward);
    if (eitherPressed(glfwWindow, GLFW_KEY_LEFT, GLFW_KEY_A))
        move(CameraDirection::Left);
    if (eitherPressed(glfwWindow, GLFW_KEY_RIGHT, GLFW_KEY_D))
        move(CameraDirection::Right);

    // The jump vector stays set after Space is released: the jump runs until the play loop sees it land.
    if (glfwGetKey(glfwWindow, GLFW_KEY_SPACE) == GLFW_PRESS)
        jumpVector = worldUp * jumpStrength;
}

// Looking 45 degrees down along -z, front is about (0, -0.71, -0.71) but flatFront is (0, 0, -1),
// so pitch does not slow the walk. A front parallel to worldUp would leave a zero vector to
// normalize; the 89-degree pitch limit prevents that.
void CameraForGLFW::move(int direction)
{
    // Walking ignores the pitch: the viewing direction with its vertical part removed.
    const glm::vec3 flatFront = glm::normalize(front - glm::dot(worldUp, front) * worldUp);
    switch (direction) {
    case CameraDirection::Forward:
        velocity += flatFront * movementSpeed;
        break;
    case CameraDirection::Backward:
        velocity -= flatFront * movementSpeed;
        break;
    case CameraDirection::Left:
        velocity -= right * movementSpeed;
        break;
    case CameraDirection::Right:
        velocity += right * movementSpeed;
        break;
    default:
        break;
    }
}

// With worldUp along y, yaw -90 and pitch 0 give front (0, 0, -1), right (1, 0, 0) and up (0, 1,
// 0).
void CameraForGLFW::updateVectors()
{
    const float yaw = cameraYaw * radiansPerDegree;
    const float pitch = cameraPitch * radiansPerDegree;
    const glm::vec3 f(std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch));
    front = f / glm::length(f);
    right = glm::normalize(glm::cross(front, worldUp));
    up = glm::normalize(glm::cross(right, front));
}

glm::mat4 CameraForGLFW::getViewProjectionMatrix()
{
    return createPerspectiveProjectionMatrix(cameraFieldOfView * radiansPerDegree, aspectRatio, nearPlane,
                                             farPlane) *
           glm::lookAtRH(position, position + front, up);
}

} // namespace Student
