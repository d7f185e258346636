/*
 * Builds a four-corner square in the z = 0 plane from two triangles wound the same way.
 */
#include "GameLogic/SceneGraph/ScreenQuad.h"

GeometryData screenQuad(float halfSize)
{
    GeometryData quad;
    quad.positions = {{-halfSize, halfSize, 0.0f}, {-halfSize, -halfSize, 0.0f}, {halfSize, halfSize, 0.0f},
                      {halfSize, -halfSize, 0.0f}};
    quad.indices = {0, 1, 2, 1, 3, 2};
    quad.normals.assign(4, glm::vec3(0.0f, 0.0f, 1.0f));
    // Vulkan's clip space has +y pointing down, so v = 1 belongs to the corners at +halfSize.
    quad.textureCoordinates = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    quad.tangents = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
    return quad;
}
