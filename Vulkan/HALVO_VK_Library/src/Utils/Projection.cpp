#include "Projection.h"

#include <cmath>

namespace {

// Turns the y-down, z-forward projection into one for a y-up view looking down -z.
const glm::mat4& flipMatrix()
{
    static const glm::mat4 flip(glm::vec4(1, 0, 0, 0), glm::vec4(0, -1, 0, 0), glm::vec4(0, 0, -1, 0),
                                glm::vec4(0, 0, 0, 1));
    return flip;
}

} // namespace

glm::mat4 createPerspectiveProjectionMatrix(float fovY, float aspect, float nearPlane, float farPlane)
{
    const float t = 1.0f / tanf(fovY * 0.5f);
    const float depthScale = farPlane / (farPlane - nearPlane);
    glm::mat4 projection(0.0f);
    projection[0][0] = t / aspect;
    projection[1][1] = t;
    projection[2][2] = depthScale;
    projection[2][3] = 1.0f;
    projection[3][2] = -nearPlane * depthScale;
    return projection * flipMatrix();
}
