#pragma once
// The flashlight at the gun; the entry point writes position, direction and up every frame before use.
#include <glm/glm.hpp>

struct SpotLight {
    float fieldOfView = 60.0f; // degrees, of the light's projection
    glm::vec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 direction{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 up{0.0f, 0.0f, 0.0f, 1.0f};
};
