#pragma once
// The player: an upright cylinder body in the physics world with the first-person camera above it.
#include <glm/glm.hpp>

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/Player/CameraForGLFW.h"

class PhysicsWorld;
struct GLFWwindow;

class Player : public Physics::PhysicsObject {
public:
    // Captures the cursor of window and installs the mouse-look callback on it.
    Player(PhysicsWorld& world, glm::vec3 position, glm::vec3 halfExtents, float mass, glm::vec3 eyeOffset,
           float movementSpeed, float jumpStrength, GLFWwindow* window, float aspectRatio, glm::vec3 worldUp,
           glm::vec3 front);

    Student::CameraForGLFW camera;
};
