#pragma once
// A mesh as the OBJ writer stores it: vertices that carry position, normal and UV together, and
// faces of three or four vertex indices wound counter-clockwise around their outward normal.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv; // OBJ convention: v grows towards the top of the image
};

struct MeshFace {
    std::array<uint32_t, 4> corners{};
    uint32_t cornerCount = 3;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;

    uint32_t addVertex(const MeshVertex& vertex);
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
};
