/*
 * Loads an OBJ file with its materials through tinyobjloader and counts the materials that name a
 * diffuse texture.
 */
#include "ObjMesh.h"

#include <algorithm>

ObjMesh loadObjMesh(const std::filesystem::path& path)
{
    ObjMesh mesh;
    std::string warning;
    const std::string materialDir = path.parent_path().string() + "/";
    // The last argument asks for triangulated faces. Warnings stay in this function; only the
    // error text reaches the caller.
    mesh.loaded = tinyobj::LoadObj(&mesh.attributes, &mesh.shapes, &mesh.materials, &warning, &mesh.error,
                                   path.string().c_str(), materialDir.c_str(), true);
    return mesh;
}

int texturedMaterialCount(const ObjMesh& mesh)
{
    return static_cast<int>(std::count_if(mesh.materials.begin(), mesh.materials.end(),
                                          [](const tinyobj::material_t& m) { return !m.diffuse_texname.empty(); }));
}
