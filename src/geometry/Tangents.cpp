#include "geometry/Tangents.h"

#include <cmath>

namespace {

// f (e1 dt2 - e2 dt1) with f = 1 / (ds1 dt2 - ds2 dt1), not normalised.
glm::vec3 triangleTangent(const GeometryData& geometry, uint32_t i0, uint32_t i1, uint32_t i2)
{
    const glm::vec3 e1 = geometry.positions[i1] - geometry.positions[i0];
    const glm::vec3 e2 = geometry.positions[i2] - geometry.positions[i0];
    const glm::vec2 d1 = geometry.textureCoordinates[i1] - geometry.textureCoordinates[i0];
    const glm::vec2 d2 = geometry.textureCoordinates[i2] - geometry.textureCoordinates[i0];
    const float f = 1.0f / (d1.x * d2.y - d2.x * d1.y);
    return (e1 * d2.y - e2 * d1.y) * f;
}

// A tangent that came out non-finite (a zero determinant or a zero sum) or of zero length (a sum so large that its
// squared length overflows) gives normal mapping no direction.
bool isUsableTangent(const glm::vec3& tangent)
{
    return std::isfinite(tangent.x) && std::isfinite(tangent.y) && std::isfinite(tangent.z) &&
           glm::dot(tangent, tangent) > 0.0f;
}

// A unit vector at right angles to the normal (any unit vector when the normal is zero).
glm::vec3 tangentOrthogonalTo(const glm::vec3& normal)
{
    const float length = glm::length(normal);
    if (!(length > 0.0f) || !std::isfinite(length))
        return {1.0f, 0.0f, 0.0f};
    const glm::vec3 n = normal / length;
    const glm::vec3 axis = std::fabs(n.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(axis - n * glm::dot(axis, n));
}

} // namespace

void computeTangents(GeometryData& geometry, SharedVertexTangent shared)
{
    std::vector<glm::vec3> combined(geometry.positions.size(), glm::vec3(0.0f));
    const std::vector<uint32_t>& indices = geometry.indices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 tangent = triangleTangent(geometry, indices[i], indices[i + 1], indices[i + 2]);
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            glm::vec3& vertexTangent = combined[indices[corner]];
            vertexTangent = shared == SharedVertexTangent::SumOfTriangles ? vertexTangent + tangent : tangent;
        }
    }
    geometry.tangents.resize(combined.size());
    for (std::size_t v = 0; v < combined.size(); ++v) {
        const glm::vec3& sum = combined[v];
        const glm::vec3 tangent = sum * (1.0f / std::sqrt(glm::dot(sum, sum)));
        const glm::vec3 normal = v < geometry.normals.size() ? geometry.normals[v] : glm::vec3(0.0f);
        geometry.tangents[v] = isUsableTangent(tangent) ? tangent : tangentOrthogonalTo(normal);
    }
}
