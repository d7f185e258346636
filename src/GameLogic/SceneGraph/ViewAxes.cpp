/*
 * Builds a right-angled frame of unit vectors from a camera's front and world up by two cross
 * products, and offers it as a rotation matrix without translation.
 */
#include "GameLogic/SceneGraph/ViewAxes.h"

#include <cmath>

#include "GameLogic/Player/CameraForGLFW.h"

glm::vec3 unitVector(const glm::vec3& v)
{
    // A zero vector has no direction and gives NaN.
    return v * (1.0f / std::sqrt(glm::dot(v, v)));
}

glm::mat4 ViewAxes::basis() const
{
    return glm::mat4(glm::vec4(right, 0.0f), glm::vec4(up, 0.0f), glm::vec4(back, 0.0f),
                     glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

ViewAxes viewAxesOf(const Student::CameraForGLFW& camera)
{
    ViewAxes axes;
    axes.ahead = unitVector(camera.front);
    // The front must not be parallel to worldUp, or this cross product is zero.
    axes.right = unitVector(glm::cross(camera.front, camera.worldUp));
    axes.back = -axes.ahead;
    axes.up = unitVector(glm::cross(axes.back, axes.right));
    return axes;
}
