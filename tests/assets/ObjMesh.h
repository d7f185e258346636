#pragma once
// An OBJ mesh with its materials, read as the game reads it (tinyobjloader, triangulated).
#include <filesystem>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

struct ObjMesh {
    bool loaded = false;
    std::string error;
    tinyobj::attrib_t attributes;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
};

ObjMesh loadObjMesh(const std::filesystem::path& path);

// Materials that name a diffuse texture: each gives its object one descriptor set.
int texturedMaterialCount(const ObjMesh& mesh);
