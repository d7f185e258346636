#pragma once
// The vertex used to merge equal face corners while an OBJ mesh loads.
#include <cstddef>
#include <functional>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtx/hash.hpp>

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 color{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 textureCoordinate{0.0f}; // (u, 1 - v) of the file
    glm::vec3 tangent{0.0f};

    // Position, colour and normal only; the texture coordinate and tangent take no part.
    bool operator==(const Vertex& other) const
    {
        return position == other.position && color == other.color && normal == other.normal;
    }
};

static_assert(sizeof(Vertex) == 56, "14 floats");

namespace std {
template <>
struct hash<Vertex> {
    size_t operator()(const Vertex& vertex) const
    {
        const uint64_t positionHash = hash<glm::vec3>()(vertex.position);
        const uint64_t colorHash = hash<glm::vec3>()(vertex.color);
        const uint64_t normalHash = hash<glm::vec2>()(glm::vec2(vertex.normal.x, vertex.normal.y));
        return static_cast<size_t>(((positionHash ^ (colorHash << 1)) >> 1) ^ (normalHash << 1));
    }
};
} // namespace std
