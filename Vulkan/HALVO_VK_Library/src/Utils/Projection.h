#pragma once
#include <glm/glm.hpp>

// Perspective projection into Vulkan's clip space (y down, depth 0 at nearPlane, 1 at farPlane) for a
// right-handed view space looking down -z. fovY is the full vertical field of view in radians.
glm::mat4 createPerspectiveProjectionMatrix(float fovY, float aspect, float nearPlane, float farPlane);
