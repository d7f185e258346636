/*
 * Appends vertices and faces unchecked; addVertex returns the zero-based index that faces refer
 * to.
 */
#include "Mesh.h"

uint32_t Mesh::addVertex(const MeshVertex& vertex)
{
    vertices.push_back(vertex);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::addTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    // The fourth slot is padding that cornerCount excludes.
    faces.push_back({{a, b, c, 0}, 3});
}

void Mesh::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    faces.push_back({{a, b, c, d}, 4});
}
