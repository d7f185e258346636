#pragma once
// An OBJ mesh read the way the game's loader reads it: triangulated, v flipped, corners merged on
// position and normal (so a merged corner keeps the first corner's texture coordinate), a tangent
// per vertex from the texture coordinates.
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/Geometry.h"

struct MaterialFactors {
    float ambient = 0.0f;  // Ka[0]
    float diffuse = 0.0f;  // Kd[0]
    float specular = 0.0f; // Ks[0]
    float shininess = 0.0f;
};

struct LoadedObjMesh {
    GeometryData geometry; // no colours
    MaterialFactors factors;     // of the file's last material, as the game leaves them
    std::string diffuseTexture;  // the first map_Kd of the materials, "" when none names one
    // Corners merged into a vertex whose texture coordinate differs from theirs: they show the
    // wrong part of the texture in the game.
    uint32_t cornersWithAnotherUv = 0;
};

// Empty, after an ERROR line, when the file does not load.
std::optional<LoadedObjMesh> loadObjMesh(const std::string& path);
