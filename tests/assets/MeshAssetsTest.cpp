// The committed OBJ meshes hold what the mesh loader and the scene objects rely on.
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "GameAssets.h"
#include "ObjMesh.h"

namespace {

glm::vec3 vec3At(const std::vector<tinyobj::real_t>& values, int index)
{
    return {values[3 * index], values[3 * index + 1], values[3 * index + 2]};
}

TEST(MeshAssets, EveryMeshTheGameOpensExists)
{
    for (const std::string& name : gameMeshFiles) {
        EXPECT_TRUE(std::filesystem::is_regular_file(meshesDir / name)) << "missing " << (meshesDir / name);
    }
}

TEST(MeshAssets, EveryCornerHasItsPositionNormalAndTextureCoordinate)
{
    const auto files = filesWithExtension(meshesDir, {".obj"});
    ASSERT_FALSE(files.empty()) << "no OBJ files in " << meshesDir;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const ObjMesh mesh = loadObjMesh(path);
        ASSERT_TRUE(mesh.loaded) << mesh.error;
        const int positions = static_cast<int>(mesh.attributes.vertices.size() / 3);
        const int normals = static_cast<int>(mesh.attributes.normals.size() / 3);
        const int textureCoordinates = static_cast<int>(mesh.attributes.texcoords.size() / 2);
        size_t corners = 0;
        for (const tinyobj::shape_t& shape : mesh.shapes) {
            for (const tinyobj::index_t& corner : shape.mesh.indices) {
                ++corners;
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
// the normals the file gives its corners.
TEST(MeshAssets, EveryTriangleWindsCounterClockwiseAroundItsNormals)
{
    for (const auto& path : filesWithExtension(meshesDir, {".obj"})) {
        SCOPED_TRACE(path.string());
        const ObjMesh mesh = loadObjMesh(path);
        ASSERT_TRUE(mesh.loaded) << mesh.error;
        int inverted = 0;
        for (const tinyobj::shape_t& shape : mesh.shapes) {
            const auto& corners = shape.mesh.indices;
            for (size_t i = 0; i + 2 < corners.size(); i += 3) {
                const glm::vec3 p0 = vec3At(mesh.attributes.vertices, corners[i].vertex_index);
                const glm::vec3 p1 = vec3At(mesh.attributes.vertices, corners[i + 1].vertex_index);
                const glm::vec3 p2 = vec3At(mesh.attributes.vertices, corners[i + 2].vertex_index);
                const glm::vec3 winding = glm::cross(p1 - p0, p2 - p0);
                glm::vec3 normalSum(0.0f);
                for (size_t c = i; c < i + 3; ++c) {
                    normalSum += vec3At(mesh.attributes.normals, corners[c].normal_index);
                }
                if (glm::dot(winding, normalSum) < 0.0f) {
                    ++inverted;
                }
            }
        }
        EXPECT_EQ(inverted, 0) << "triangles wound against their normals";
    }
}

TEST(MeshAssets, EveryMeshHasOneMaterialWithAnExistingDdsColorTexture)
{
    for (const auto& path : filesWithExtension(meshesDir, {".obj"})) {
        SCOPED_TRACE(path.string());
        const ObjMesh mesh = loadObjMesh(path);
        ASSERT_TRUE(mesh.loaded) << mesh.error;
        ASSERT_EQ(mesh.materials.size(), 1u) << "each textured material draws the whole mesh once more";
        const std::string& texture = mesh.materials[0].diffuse_texname;
        ASSERT_FALSE(texture.empty()) << "the material names no map_Kd";
        EXPECT_EQ(std::filesystem::path(texture).extension(), ".dds") << texture;
        EXPECT_TRUE(std::filesystem::is_regular_file(texturesDir / texture)) << "missing " << texture;
    }
}

} // namespace
