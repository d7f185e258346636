/*
 * Fits a model's bounding box into a sphere around the origin, then places the camera, the
 * projection and the light relative to that sphere. Distances therefore do not depend on the
 * mesh's own size.
 */
#include "PreviewFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Utils/Projection.h"

namespace {

constexpr float previewRadius = 1.5f;
constexpr float fieldOfViewY = 0.6981317f; // 40 degrees
const glm::vec3 worldUp{0.0f, 1.0f, 0.0f};

} // namespace

PreviewFraming framePreview(const std::vector<glm::vec3>& points, glm::vec3 viewFrom, float aspectRatio)
{
    // Needs at least one point, since front() of an empty vector is undefined.
    glm::vec3 low = points.front();
    glm::vec3 high = points.front();
    for (const glm::vec3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const glm::vec3 centre = 0.5f * (low + high);
    // Half the box's diagonal; the floor keeps the scale finite when all points coincide. A radius
    // of 3 gives a scale of 0.5.
    const float radius = std::max(0.5f * glm::length(high - low), 1e-6f);

    PreviewFraming framing;
    framing.modelToPreview = glm::scale(glm::mat4(1.0f), glm::vec3(previewRadius / radius)) *
                             glm::translate(glm::mat4(1.0f), -centre);

    // The sphere fits the narrower of the two fields of view.
    const float halfFieldOfView = std::min(0.5f * fieldOfViewY, std::atan(aspectRatio * std::tan(0.5f * fieldOfViewY)));
    // Sine, because the view's edge touches the sphere as a tangent: with 20 degrees the distance
    // is about 4.39.
    const float distance = previewRadius / std::sin(halfFieldOfView);
    // The direction must be neither zero nor vertical, or the normalisations here and for the
    // right vector break down.
    const glm::vec3 towardsCamera = glm::normalize(viewFrom);
    framing.cameraPosition = towardsCamera * distance;
    const glm::mat4 view = glm::lookAtRH(framing.cameraPosition, glm::vec3(0.0f), worldUp);
    const glm::mat4 projection =
        createPerspectiveProjectionMatrix(fieldOfViewY, aspectRatio, 0.05f * distance, 3.0f * distance);
    framing.viewProjection = projection * view;

    // Up and to the left of the camera, so that the shading and the shadows show the shape.
    const glm::vec3 right = glm::normalize(glm::cross(-towardsCamera, worldUp));
    const glm::vec3 lightPosition = framing.cameraPosition + distance * (0.25f * worldUp - 0.2f * right);
    framing.light.position = glm::vec4(lightPosition, 1.0f);
    framing.light.direction = glm::vec4(glm::normalize(-lightPosition), 1.0f);
    framing.light.up = glm::vec4(worldUp, 1.0f);
    return framing;
}
