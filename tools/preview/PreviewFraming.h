#pragma once
// Camera and flashlight for one mesh picture. The model is scaled into a sphere of a fixed radius
// around the origin, so every mesh is lit as the game lights an object a few steps ahead of the
// player (the flashlight fades out towards the shadow map's far plane).
#include <vector>

#include <glm/glm.hpp>

#include "shadowMap/SpotLight.h"

struct PreviewFraming {
    glm::mat4 modelToPreview{1.0f}; // centres and scales the model
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    SpotLight light;                // beside the camera, aimed at the model's centre
};

// points: the model's positions; viewFrom: the direction from its centre to the camera.
PreviewFraming framePreview(const std::vector<glm::vec3>& points, glm::vec3 viewFrom, float aspectRatio);
