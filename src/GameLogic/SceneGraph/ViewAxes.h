#pragma once
// The axes of what the player holds before the camera, built from the camera's front and world up alone (not
// from the camera's own right and up).
#include <glm/glm.hpp>

namespace Student {
class CameraForGLFW;
}

struct ViewAxes {
    glm::vec3 right{0.0f}; // normalize(front x worldUp)
    glm::vec3 up{0.0f};    // normalize(back x right)
    glm::vec3 back{0.0f};  // -normalize(front)
    glm::vec3 ahead{0.0f}; // normalize(front)

    // The columns (right, 0), (up, 0), (back, 0), (0, 0, 0, 1).
    glm::mat4 basis() const;
};

ViewAxes viewAxesOf(const Student::CameraForGLFW& camera);

// v times 1 over the square root of the sum of its squares.
glm::vec3 unitVector(const glm::vec3& v);
