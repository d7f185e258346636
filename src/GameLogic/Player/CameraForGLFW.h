#pragma once
// The first-person camera riding above the player's body: reads the movement keys into a velocity and a jump
// vector, keeps its own frame clock and gives the view-projection matrix every object is drawn with.
#include <cstdint>

#include <glm/glm.hpp>

struct GLFWwindow;

namespace CameraDirection {
constexpr int Forward = 0;
constexpr int Backward = 1;
constexpr int Left = 2;
constexpr int Right = 3;
} // namespace CameraDirection

namespace Student {

class CameraForGLFW {
public:
    // Frame clock, direction vectors from the mouse-look angles, velocity from the keys, jump vector from Space.
    void update();
    // A CameraDirection (anything else changes nothing); forward and backward stay horizontal.
    void move(int direction);
    // front, right and up from the global yaw and pitch.
    void updateVectors();
    glm::mat4 getViewProjectionMatrix();

    glm::vec3 position{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 front{0.0f, 0.0f, -1.0f};
    glm::vec3 worldUp{0.0f, 1.0f, 0.0f};
    float movementSpeed = 5.0f;
    float jumpStrength = 50.0f;
    float aspectRatio = 1.0f;
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    float deltaTime = 0.0f;
    glm::vec3 velocity{0.0f};
    glm::vec3 jumpVector{0.0f}; // set by Space; cleared by the frame of play when a jump ends
    float lastFrameTime = 0.0f;
    float currentFrameTime = 0.0f;
    GLFWwindow* glfwWindow = nullptr;
    glm::vec3 eyeOffset{0.0f};
    int32_t jumpState = 0;
};

} // namespace Student
