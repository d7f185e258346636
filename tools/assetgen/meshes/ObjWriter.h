#pragma once
// Writes a mesh as "<name>.obj" with its one-material "<name>.mtl" beside it. Numbers are written
// with six decimals, so the same mesh always gives the same bytes.
#include <filesystem>
#include <string>

#include "Mesh.h"

struct Material {
    std::string name;
    float ambient = 0.2f;  // Ka, grey
    float diffuse = 0.8f;  // Kd, grey
    float specular = 0.1f; // Ks, grey
    float shininess = 8.0f; // Ns
    std::string diffuseTexture; // map_Kd, a DDS file name under assets/textures/
};

void writeObjWithMaterial(const std::filesystem::path& directory, const std::string& name,
                          const Mesh& mesh, const Material& material);
