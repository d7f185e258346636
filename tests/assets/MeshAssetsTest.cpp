// The committed OBJ meshes hold what the mesh loader and the scene objects rely on.
#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <tiny_obj_loader.h>

#include "GameAssets.h"
#include "geometry/ObjMeshLoading.h"

namespace {

// The result is empty when the mesh does not load, so callers assert on it before reading geometry
// or materials.
std::optional<ObjMesh> loadMesh(const std::filesystem::path& path)
{
    return loadObjMesh(path.string());
}

TEST(MeshAssets, EveryMeshTheGameOpensExists)
{
    // EXPECT rather than ASSERT lets the loop go on, so one run names every missing mesh.
    for (const std::string& name : gameMeshFiles) {
        EXPECT_TRUE(std::filesystem::is_regular_file(meshesDir / name)) << "missing " << (meshesDir / name);
    }
}

// What the file itself says of each corner: the game's loader takes a missing normal or texture coordinate as zero,
// so only the file's own index triples show that one is missing.
TEST(MeshAssets, EveryCornerHasItsPositionNormalAndTextureCoordinate)
{
    const auto files = filesWithExtension(meshesDir, {".obj"});
    // Without this, an empty or misplaced folder would pass, as the loop below would have nothing
    // to check.
    ASSERT_FALSE(files.empty()) << "no OBJ files in " << meshesDir;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        tinyobj::attrib_t attributes;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warning;
        std::string error;
        // tinyobj puts the material file's name directly behind this directory, so the slash has
        // to be there.
        const std::string materialDir = path.parent_path().string() + "/";
        // The last argument asks for triangulation: a four-cornered face arrives as two triangles,
        // which the count by threes below relies on.
        ASSERT_TRUE(tinyobj::LoadObj(&attributes, &shapes, &materials, &warning, &error, path.string().c_str(),
                                     materialDir.c_str(), true))
            << error;
        // The attributes are flat float arrays: 24 vertex floats are 8 positions, so valid indices
        // run from 0 to 7. Texture coordinates take two floats each.
        const int positions = static_cast<int>(attributes.vertices.size() / 3);
        const int normals = static_cast<int>(attributes.normals.size() / 3);
        const int textureCoordinates = static_cast<int>(attributes.texcoords.size() / 2);
        size_t corners = 0;
        for (const tinyobj::shape_t& shape : shapes) {
            for (const tinyobj::index_t& corner : shape.mesh.indices) {
                ++corners;
                // tinyobj turns the file's one-based indices into zero-based ones and gives -1 for
                // a part the corner leaves out, so the lower bound finds what is missing and the
                // upper bound what points past the data.
                ASSERT_GE(corner.vertex_index, 0);
                ASSERT_LT(corner.vertex_index, positions);
                ASSERT_GE(corner.normal_index, 0) << "corner " << corners << " has no normal";
                ASSERT_LT(corner.normal_index, normals);
                ASSERT_GE(corner.texcoord_index, 0) << "corner " << corners << " has no texture coordinate";
                ASSERT_LT(corner.texcoord_index, textureCoordinates);
            }
        }
        EXPECT_GT(corners, 0u);
        EXPECT_EQ(corners % 3, 0u);
    }
}

// The shadow pass culls back faces with counter-clockwise fronts: a triangle's winding must agree with
// the normals the game's loader gives its corners.
TEST(MeshAssets, EveryTriangleWindsCounterClockwiseAroundItsNormals)
{
    for (const auto& path : filesWithExtension(meshesDir, {".obj"})) {
        SCOPED_TRACE(path.string());
        const std::optional<ObjMesh> mesh = loadMesh(path);
        ASSERT_TRUE(mesh) << "does not load";
        const GeometryData& geometry = mesh->geometry;
        int inverted = 0;
        // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty index list
        // from wrapping around; the loop then does not run.
        for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
            const uint32_t* corners = &geometry.indices[i];
            // The cross product points to the side from which the corners run counter-clockwise:
            // (0,0,0), (1,0,0), (0,1,0) give (0,0,1). With the last two swapped it is (0,0,-1),
            // and normals along +z would make the dot product negative.
            const glm::vec3 winding = glm::cross(geometry.positions[corners[1]] - geometry.positions[corners[0]],
                                                 geometry.positions[corners[2]] - geometry.positions[corners[0]]);
            // The sum stands in for the average normal: dividing by three would not change the
            // sign, which is all the test reads.
            const glm::vec3 normalSum =
                geometry.normals[corners[0]] + geometry.normals[corners[1]] + geometry.normals[corners[2]];
            // Strictly below zero, so a triangle without area, whose cross product is zero, does
            // not count as inverted.
            if (glm::dot(winding, normalSum) < 0.0f) {
                ++inverted;
            }
        }
        EXPECT_EQ(inverted, 0) << "triangles wound against their normals";
    }
}

TEST(MeshAssets, EveryMeshHasOneMaterialWithAnExistingDdsColorTexture)
{
    for (const auto& path : filesWithExtension(meshesDir, {".obj"})) {
        SCOPED_TRACE(path.string());
        const std::optional<ObjMesh> mesh = loadMesh(path);
        ASSERT_TRUE(mesh) << "does not load";
        // ASSERT, since materials[0] is read next and must exist.
        ASSERT_EQ(mesh->materials.size(), 1u) << "each textured material draws the whole mesh once more";
        const std::string& texture = mesh->materials[0].diffuse_texname;
        ASSERT_FALSE(texture.empty()) << "the material names no map_Kd";
        EXPECT_EQ(std::filesystem::path(texture).extension(), ".dds") << texture;
        // The material's texture name is taken relative to the textures folder, not to the folder
        // of the mesh.
        EXPECT_TRUE(std::filesystem::is_regular_file(texturesDir / texture)) << "missing " << texture;
    }
}

} // namespace
