/*
 * Loads an OBJ file with tinyobj and turns its separately indexed attributes into one indexed
 * vertex list. Corners are merged first, because the tangents are summed per merged vertex and
 * need the final indices. The materials are then reduced to one set of factors and one texture
 * name.
 */
#include "ObjMeshLoading.h"

#include <array>
#include <cmath>
#include <map>

#include <tiny_obj_loader.h>

#include "KstLog.h"

namespace {

using MergeKey = std::array<float, 6>; // position, normal

// Gives a zero vector when the corner has no such attribute (a negative index) or the index runs
// past the data. With 9 floats, index 2 reads elements 6 to 8, while index 3 would need element 11
// and gives zero.
glm::vec3 triple(const std::vector<tinyobj::real_t>& values, int index)
{
    if (index < 0 || 3 * size_t(index) + 2 >= values.size())
        return glm::vec3(0.0f);
    return {values[3 * index], values[3 * index + 1], values[3 * index + 2]};
}

// Turns v = 0.25 into 0.75; a missing coordinate becomes (0, 0) without the flip.
glm::vec2 flippedUv(const std::vector<tinyobj::real_t>& values, int index)
{
    if (index < 0 || 2 * size_t(index) + 1 >= values.size())
        return glm::vec2(0.0f);
    return {values[2 * index], 1.0f - values[2 * index + 1]};
}

void mergeCorners(const tinyobj::attrib_t& attributes, const std::vector<tinyobj::shape_t>& shapes,
                  LoadedObjMesh& mesh)
{
    GeometryData& geometry = mesh.geometry;
    std::map<MergeKey, uint32_t> vertexOfKey;
    for (const tinyobj::shape_t& shape : shapes) {
        for (const tinyobj::index_t& corner : shape.mesh.indices) {
            const glm::vec3 position = triple(attributes.vertices, corner.vertex_index);
            const glm::vec3 normal = triple(attributes.normals, corner.normal_index);
            const glm::vec2 uv = flippedUv(attributes.texcoords, corner.texcoord_index);
            const MergeKey key{position.x, position.y, position.z, normal.x, normal.y, normal.z};
            // The size before the push is the number the new vertex will get. When the key is
            // known, try_emplace leaves the entry alone and returns the earlier vertex.
            const auto [entry, isNew] = vertexOfKey.try_emplace(key, uint32_t(geometry.positions.size()));
            if (isNew) {
                geometry.positions.push_back(position);
                geometry.normals.push_back(normal);
                geometry.textureCoordinates.push_back(uv);
            } else if (geometry.textureCoordinates[entry->second] != uv) {
                ++mesh.cornersWithAnotherUv;
            }
            geometry.indices.push_back(entry->second);
        }
    }
}

// Any unit vector across the normal, for vertices whose texture coordinates give no direction.
glm::vec3 tangentAcross(glm::vec3 normal)
{
    // The helper axis must not be nearly parallel to the normal, or the cross product shrinks
    // towards zero. For (0, 1, 0) the X axis is taken and the result is (0, 0, -1); a zero normal
    // ends at the fixed X axis.
    const glm::vec3 helper = std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 across = glm::cross(normal, helper);
    const float length = glm::length(across);
    return length > 0.0f ? across / length : glm::vec3(1, 0, 0);
}

// Solves each triangle for the direction in which u grows and adds it to its three vertices. Edges
// (2, 0, 0) and (0, 2, 0) with uv steps (1, 0) and (0, 1) have determinant 1 and give (2, 0, 0),
// which becomes (1, 0, 0) when normalised.
void computeTangents(GeometryData& geometry)
{
    std::vector<glm::vec3> sums(geometry.positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        const uint32_t a = geometry.indices[i], b = geometry.indices[i + 1], c = geometry.indices[i + 2];
        const glm::vec3 e1 = geometry.positions[b] - geometry.positions[a];
        const glm::vec3 e2 = geometry.positions[c] - geometry.positions[a];
        const glm::vec2 d1 = geometry.textureCoordinates[b] - geometry.textureCoordinates[a];
        const glm::vec2 d2 = geometry.textureCoordinates[c] - geometry.textureCoordinates[a];
        const float determinant = d1.x * d2.y - d2.x * d1.y;
        // The triangle covers no area in the texture, so dividing would give infinities or NaN
        // that spoil its vertices' sums.
        if (determinant == 0.0f)
            continue;
        const glm::vec3 tangent = (e1 * d2.y - e2 * d1.y) / determinant;
        sums[a] += tangent;
        sums[b] += tangent;
        sums[c] += tangent;
    }
    geometry.tangents.resize(sums.size());
    for (size_t v = 0; v < sums.size(); ++v) {
        const float length = glm::length(sums[v]);
        // The fallback also serves vertices whose contributions cancel out or overflow.
        geometry.tangents[v] = std::isfinite(length) && length > 0.0f ? sums[v] / length
                                                                      : tangentAcross(geometry.normals[v]);
    }
}

} // namespace

std::optional<LoadedObjMesh> loadObjMesh(const std::string& path)
{
    tinyobj::attrib_t attributes;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning;
    std::string error;
    // Keeps the trailing slash: "assets/meshes/rocks.obj" gives "assets/meshes/". Without a slash,
    // npos + 1 wraps to 0 and the folder is empty.
    const std::string materialDir = path.substr(0, path.find_last_of('/') + 1);
    if (!tinyobj::LoadObj(&attributes, &shapes, &materials, &warning, &error, path.c_str(), materialDir.c_str(),
                          true)) {
        KST_LOG_ERROR("Failed to load/parse .obj file: " + path + " " + error);
        return std::nullopt;
    }
    if (!warning.empty())
        KST_LOG_WARNING(path + ": " + warning);

    LoadedObjMesh mesh;
    mergeCorners(attributes, shapes, mesh);
    if (mesh.geometry.indices.empty()) {
        KST_LOG_ERROR(path + " holds no triangles");
        return std::nullopt;
    }
    computeTangents(mesh.geometry);
    for (const tinyobj::material_t& material : materials) {
        mesh.factors = {material.ambient[0], material.diffuse[0], material.specular[0], material.shininess};
        if (mesh.diffuseTexture.empty())
            mesh.diffuseTexture = material.diffuse_texname;
    }
    return mesh;
}
