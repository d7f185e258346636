#pragma once
// The game's OBJ loading: one Wavefront OBJ file with its MTL materials, all shapes merged into one mesh whose
// equal corners (position and normal) share a vertex, with a tangent per vertex for normal mapping.
#include <optional>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

#include "geometry/Geometry.h"
#include "geometry/Vertex.h"

struct ObjMesh {
    std::vector<Vertex> vertices; // merged, in order of first appearance, with their tangents
    std::vector<uint32_t> indices; // three per triangle, into vertices
    std::vector<tinyobj::material_t> materials;
    // The vertices' positions, normals, texture coordinates and tangents, and the indices; no colours.
    GeometryData geometry;
};

// path: relative to the working directory. Prints its progress ("IN OBJ LOADER", the absolute path, the materials'
// folder, "LOADING MESH") on standard output. Empty, with the loader's failure line on standard error, when the
// file is missing or no regular file, unreadable, holds a number that is not finite, a face of more than
// maxFaceCorners corners or no face at all, refers past its vertices, or names a material file that is missing.
std::optional<ObjMesh> loadObjMesh(const std::string& path);

// The first components of a material's ambient, diffuse and specular colours and its shininess, as the uniform
// block's factors take them.
struct MaterialFactors {
    float ambient = 0.0f;
    float diffuse = 0.0f;
    float specular = 0.0f;
    float shininess = 0.0f;
};

MaterialFactors materialFactorsOf(const tinyobj::material_t& material);
