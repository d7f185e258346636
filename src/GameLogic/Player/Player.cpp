/*
 * Builds the player's physics body, sets up the camera at an offset from it and connects the
 * window's mouse to the look angles. The camera polls its keys from the same window, which must
 * therefore stay open as long as the camera is updated.
 */
#include "GameLogic/Player/Player.h"

#include <GLFW/glfw3.h>

#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/Player/MouseLook.h"

Player::Player(PhysicsWorld& world, glm::vec3 position, glm::vec3 halfExtents, float mass, glm::vec3 eyeOffset,
               float movementSpeed, float jumpStrength, GLFWwindow* window, float aspectRatio, glm::vec3 worldUp,
               glm::vec3 front)
{
    body = world.addRigidBody(&position, &halfExtents, &mass, PhysicsShape::Cylinder);
    // Bullet puts resting bodies to sleep, and setting a velocity does not wake them, so the
    // player could stop answering the keys.
    body->forceActivationState(DISABLE_DEACTIVATION);

    camera.position = position + eyeOffset;
    camera.up = worldUp;
    camera.front = front;
    camera.worldUp = worldUp;
    camera.movementSpeed = movementSpeed;
    camera.jumpStrength = jumpStrength;
    camera.aspectRatio = aspectRatio;
    // The planes, the clock, velocity, jump vector and jump state keep the camera's initial values.
    camera.updateVectors();

    cameraYaw = -90.0f;
    cameraPitch = 0.0f;

    camera.glfwWindow = window;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    glfwSetCursorPosCallback(window, mouseCallback);

    camera.eyeOffset = eyeOffset;
}
