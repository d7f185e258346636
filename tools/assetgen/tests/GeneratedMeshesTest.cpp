// The generated meshes as the game's OBJ loader sees them: one textured material, every corner with
// a UV and a normal, faces wound around their normals, finite tangents after the loader merges
// corners by position and normal, and each mesh placed where its scene object expects it.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include <glm/glm.hpp>

#include "Generators.h"
#include "TempTree.h"

namespace {

namespace fs = std::filesystem;

struct Corner {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv; // as the game stores it: (u, 1 - v)
};

struct LoadedMesh {
    std::vector<Corner> corners; // three per triangle
    std::vector<tinyobj::material_t> materials;
    std::string mtlText;
    bool everyCornerComplete = true;
    // The limits start inverted so that the first corner replaces both; a mesh without corners
    // keeps them at 1e30 and -1e30.
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};
};

// A fresh scratch folder per generation (ctest runs the tests in parallel processes), removed at exit.
class GeneratedFolder {
public:
    // The tree member is built before this body runs, so its root is ready when generation starts.
    GeneratedFolder() { generateMeshes(tree.root()); }

    fs::path meshes() const { return tree.root() / "meshes"; }

private:
    TempTree tree;
};

// Function-local statics make generation run once per process, on the first call. The folder is
// declared before the path taken from it, and both live until exit, so the returned reference
// stays valid for every test.
const fs::path& meshFolder()
{
    static const GeneratedFolder folder;
    static const fs::path meshes = folder.meshes();
    return meshes;
}

LoadedMesh load(const std::string& name)
{
    LoadedMesh mesh;
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::string warning;
    std::string error;
    const fs::path obj = meshFolder() / (name + ".obj");
    // The final true asks the loader to triangulate, which is what lets the code here treat each
    // run of three corners as one triangle.
    const bool loaded = tinyobj::LoadObj(&attrib, &shapes, &mesh.materials, &warning, &error, obj.string().c_str(),
                                         meshFolder().string().c_str(), true);
    // These are EXPECT checks because ASSERT needs a function returning void. A failed load is
    // therefore recorded and the function goes on with whatever was read. The warning must be
    // empty because tinyobj reports a missing material file there, not as an error.
    EXPECT_TRUE(loaded) << error;
    EXPECT_EQ(warning, "");
    for (const tinyobj::shape_t& shape : shapes) {
        for (const tinyobj::index_t& index : shape.mesh.indices) {
            Corner corner{};
            corner.position = {attrib.vertices[3 * index.vertex_index], attrib.vertices[3 * index.vertex_index + 1],
                               attrib.vertices[3 * index.vertex_index + 2]};
            // tinyobj marks an absent normal or UV with index -1, which must not reach the arrays.
            // Such a corner keeps its zeros, and the flag lets one test report it.
            if (index.normal_index < 0 || index.texcoord_index < 0) {
                mesh.everyCornerComplete = false;
            } else {
                corner.normal = {attrib.normals[3 * index.normal_index], attrib.normals[3 * index.normal_index + 1],
                                 attrib.normals[3 * index.normal_index + 2]};
                corner.uv = {attrib.texcoords[2 * index.texcoord_index],
                             1.0f - attrib.texcoords[2 * index.texcoord_index + 1]};
            }
            mesh.min = glm::min(mesh.min, corner.position);
            mesh.max = glm::max(mesh.max, corner.position);
            mesh.corners.push_back(corner);
        }
    }
    // The raw text is kept because the parsed material holds defaults for absent keys, so it can't
    // show whether a key was written.
    std::ifstream mtl(meshFolder() / (name + ".mtl"));
    std::stringstream text;
    text << mtl.rdbuf();
    mesh.mtlText = text.str();
    return mesh;
}

// The cross product points to the side from which the corners run counter-clockwise, and its
// length is twice the triangle's area. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1) for an area
// of 0.5.
glm::vec3 faceArea(const Corner* triangle)
{
    return glm::cross(triangle[1].position - triangle[0].position, triangle[2].position - triangle[0].position);
}

bool near(float value, float expected) { return std::abs(value - expected) < 1e-4f; }

// Door geometry (faces looking along -Z, in front of the -Z wall at z -5) within 2 of a point.
bool doorWithinReach(const LoadedMesh& mesh, glm::vec2 point)
{
    // Each triangle is judged by its centre alone, and point.y is compared with mesh z. For the
    // point (0, -5), a face centred at (0.5, 1.2, -5.1) is about 0.51 away and counts. A zero-area
    // triangle gives a NaN normal, fails the comparisons and is passed over.
    for (size_t i = 0; i < mesh.corners.size(); i += 3) {
        const glm::vec3 normal = glm::normalize(faceArea(&mesh.corners[i]));
        const glm::vec3 center =
            (mesh.corners[i].position + mesh.corners[i + 1].position + mesh.corners[i + 2].position) / 3.0f;
        if (normal.z < -0.99f && center.z < -5.01f && center.y > 0.5f && center.y < 2.4f &&
            glm::length(glm::vec2(center.x, center.z) - point) < 2.0f) {
            return true;
        }
    }
    return false;
}

// The highest surface over a point of the ground plane, counting faces that look up.
float topSurfaceOver(const LoadedMesh& mesh, glm::vec2 point)
{
    // This start value is returned when no triangle covers the point, so a caller's lower bound
    // fails for a hole in the surface.
    float top = -1e30f;
    for (size_t i = 0; i < mesh.corners.size(); i += 3) {
        const glm::vec3 a = mesh.corners[i].position;
        const glm::vec3 b = mesh.corners[i + 1].position;
        const glm::vec3 c = mesh.corners[i + 2].position;
        // Twice the signed area of the triangle seen from above. A vertical face projects to a
        // line, giving about zero, and is skipped before the divisions below.
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(d) < 1e-9f) {
            continue;
        }
        // Barycentric weights in the xz plane, with point.y standing for z. With a, b, c at (0,0),
        // (1,0), (0,1) and the point (0.25, 0.25), d is 1, wa is 0.5, wb is 0.25 and c gets the
        // remaining 0.25. The height is then blended with the same weights.
        const float wa = ((b.z - c.z) * (point.x - c.x) + (c.x - b.x) * (point.y - c.z)) / d;
        const float wb = ((c.z - a.z) * (point.x - c.x) + (a.x - c.x) * (point.y - c.z)) / d;
        // The bounds are inclusive, so a point on an edge shared by two triangles isn't lost
        // between them.
        if (wa >= 0.0f && wb >= 0.0f && wa + wb <= 1.0f) {
            top = std::max(top, wa * a.y + wb * b.y + (1.0f - wa - wb) * c.y);
        }
    }
    return top;
}

struct MeshCase {
    // Serves as the file stem for both .obj and .mtl and as the test name suffix, so it may hold
    // only letters, digits and underscores.
    std::string name;
    std::string texture;
    std::function<void(const LoadedMesh&)> checkPlacement;
};

void expectTree(const LoadedMesh& m)
{
    EXPECT_TRUE(near(m.min.y, 0.0f)) << "foot on the ground";
    // Negating the minima turns them into distances from the axis, so one comparison bounds the
    // reach to all four sides.
    EXPECT_LT(std::max({-m.min.x, m.max.x, -m.min.z, m.max.z}), 0.9f);
    EXPECT_GT(m.max.y, 1.9f);
    EXPECT_LT(m.max.y, 2.6f);
}

// Each entry runs through every GeneratedMesh test and also adds two files to the count expected
// by SameBytesOnEveryRun.
const MeshCase meshCases[] = {
    {"Cottage_FREE", "Cottage_Clean_Normal.dds",
     [](const LoadedMesh& m) {
         EXPECT_TRUE(near(m.min.y, 0.0f));
         EXPECT_LE(std::max(-m.min.x, m.max.x), 6.5f) << "mesh x spans the body's z half extent 6";
         EXPECT_LE(std::max(-m.min.z, m.max.z), 6.0f) << "mesh z spans the body's x half extent 5";
         // The delivery points in mesh space, for both rows (see the cottage model).
         for (glm::vec2 point : {glm::vec2(1, -7), glm::vec2(0, -5), glm::vec2(0, -6), glm::vec2(1, -6)}) {
             EXPECT_TRUE(doorWithinReach(m, point)) << point.x << ", " << point.y;
         }
     }},
    {"tree10", "10_tree.dds", expectTree},
    {"tree4", "4_tree.dds", expectTree},
    {"tree6", "6_tree.dds", expectTree},
    {"tree5", "5_tree.dds", expectTree},
    {"rocks", "rocks_Normal.dds",
     [](const LoadedMesh& m) {
         EXPECT_LT(std::max({-m.min.x, m.max.x, -m.min.z, m.max.z}), 4.0f) << "inside the body's 4 s half extents";
         EXPECT_LT(m.min.y, 0.0f) << "sunk into the ground";
     }},
    {"Scooter", "KR51BaseColor.dds",
     [](const LoadedMesh& m) {
         EXPECT_TRUE(near(m.min.y, 0.0f));
         EXPECT_LE(std::max({-m.min.x, m.max.x, -m.min.z, m.max.z}), 2.5f) << "inside the body at scale 0.4";
         // The pile's pizzas (radius 0.35 / 0.4) rest just under 1 / 0.4, centred 0.5 / 0.4 towards -Z.
         for (glm::vec2 offset : {glm::vec2(0, 0), glm::vec2(0.85f, 0), glm::vec2(-0.85f, 0), glm::vec2(0, 0.85f),
                                  glm::vec2(0, -0.85f)}) {
             // In mesh units the pizza radius is 0.35 / 0.4 = 0.875, so probes at 0.85 land just
             // inside the rim. The height limit is 1 / 0.4 = 2.5, and the band from 2.4 leaves
             // neither a visible gap nor an overlap.
             const float top = topSurfaceOver(m, glm::vec2(0.0f, -1.25f) + offset);
             EXPECT_GT(top, 2.4f);
             EXPECT_LE(top, 2.5f);
         }
     }},
    {"pizza", "paper_0025_normal_opengl_4k.dds",
     [](const LoadedMesh& m) {
         EXPECT_TRUE(near(m.min.y, 0.0f));
         EXPECT_LE(m.max.y, 0.1001f) << "thin";
         EXPECT_NEAR(m.max.x - m.min.x, 1.4f, 0.01f);
         EXPECT_NEAR(m.max.z - m.min.z, 1.4f, 0.01f);
     }},
    {"UFO", "UFO_Metal_Metallic.dds",
     [](const LoadedMesh& m) {
         // A sum of zero means both sides reach equally far, as with -3 and 3.
         EXPECT_NEAR(m.min.x + m.max.x, 0.0f, 0.01f) << "centred on its turning axis";
         EXPECT_NEAR(m.min.z + m.max.z, 0.0f, 0.01f);
         EXPECT_LT(m.max.x, 3.2f);
     }},
    {"body", "RoundAluminiumPanel01_4K_Normal.dds",
     [](const LoadedMesh& m) {
         EXPECT_TRUE(near(m.min.y, 1.0f)) << "feet on the street while walking";
         EXPECT_NEAR(m.min.x + m.max.x, 0.0f, 1e-4f) << "centred on the physics body";
     }},
    {"head", "RoundAluminiumPanel01_4K_Normal.dds",
     [](const LoadedMesh& m) {
         EXPECT_NEAR(m.min.x + m.max.x, 0.0f, 1e-4f) << "turns in place about mesh Y";
         // The 0.1 is the lift, so the mesh's own lowest point must lie between 4.5 and 4.65.
         EXPECT_GT(m.min.y + 0.1f, 4.6f) << "sits on the neck after its lift";
         EXPECT_LT(m.min.y + 0.1f, 4.75f);
     }},
    {"arm", "RoundAluminiumPanel01_4K_Normal.dds",
     [](const LoadedMesh& m) {
         // One mesh serves both arms, shifted by 0.1 and by 2.3, so min.x + max.x must be -2.4. A
         // mesh from -1.6 to -0.8 would put the outer edges at -1.5 and 1.5, which also meets the
         // check below.
         EXPECT_NEAR((m.min.x + 0.1f) + (m.max.x + 2.3f), 0.0f, 1e-4f) << "pivots 0.1 and 2.3 mirror each other";
         EXPECT_GT(m.max.x + 2.3f, 1.2f) << "right arm outside the torso";
     }},
    {"waterGun", "WaterGun_Normal.dds",
     [](const LoadedMesh& m) {
         const glm::vec3 size = m.max - m.min;
         EXPECT_GE(size.x, 0.1f);
         EXPECT_LE(size.x, 0.2f);
         EXPECT_GT(size.x, size.y) << "barrel along +X";
         EXPECT_GT(size.x, size.z);
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MeshCase; failures then show the mesh name.
void PrintTo(const MeshCase& meshCase, std::ostream* out)
{
    *out << meshCase.name;
}

class GeneratedMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(GeneratedMesh, HasOneTexturedMaterialAndFullCorners)
{
    const LoadedMesh mesh = load(GetParam().name);
    // ASSERT, because the next line reads materials[0].
    ASSERT_EQ(mesh.materials.size(), 1u);
    EXPECT_EQ(mesh.materials[0].diffuse_texname, GetParam().texture);
    // The leading newline ties the key to the start of a line, so map_Kd can't pass for Kd. The
    // message skips it with key + 1.
    for (const char* key : {"\nKa ", "\nKd ", "\nKs ", "\nNs "}) {
        EXPECT_NE(mesh.mtlText.find(key), std::string::npos) << key + 1;
    }
    EXPECT_TRUE(mesh.everyCornerComplete);
    EXPECT_GE(mesh.corners.size() / 3, 100u);
    EXPECT_LE(mesh.corners.size() / 3, 2500u);
}

TEST_P(GeneratedMesh, FacesWindCounterClockwiseAroundTheirNormals)
{
    const LoadedMesh mesh = load(GetParam().name);
    for (size_t i = 0; i < mesh.corners.size(); i += 3) {
        const glm::vec3 area = faceArea(&mesh.corners[i]);
        // Stops the test before a zero-area triangle is normalised into NaN.
        ASSERT_GT(glm::length(area), 1e-10f) << "triangle " << i / 3;
        for (size_t k = 0; k < 3; ++k) {
            // Only the side is tested, so smooth normals may tilt away from the face by anything
            // under 90 degrees.
            EXPECT_GT(glm::dot(glm::normalize(area), mesh.corners[i + k].normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

// The game merges corners with equal position and normal (keeping the first UV) and accumulates
// one tangent per merged vertex from the UVs, without guarding against zero determinants.
TEST_P(GeneratedMesh, GameLoaderGetsOneUvPerVertexAndFiniteTangents)
{
    const LoadedMesh mesh = load(GetParam().name);
    // Floats are compared exactly, so corners that differ in the last digit stay separate
    // vertices.
    auto key = [](const Corner& c) {
        return std::make_tuple(c.position.x, c.position.y, c.position.z, c.normal.x, c.normal.y, c.normal.z);
    };
    std::map<decltype(key(mesh.corners[0])), size_t> vertexOf;
    std::vector<glm::vec2> uvs;
    std::vector<size_t> indices;
    for (const Corner& corner : mesh.corners) {
        // emplace leaves an existing entry alone, so the first corner's index and UV win. For a
        // new key, uvs.size() is the slot that the push_back below fills.
        const auto [entry, added] = vertexOf.emplace(key(corner), uvs.size());
        if (added) {
            uvs.push_back(corner.uv);
        } else {
            EXPECT_LT(glm::length(uvs[entry->second] - corner.uv), 1e-5f)
                << "two UVs at one position and normal (" << corner.position.x << ", " << corner.position.y << ", "
                << corner.position.z << ")";
        }
        indices.push_back(entry->second);
    }
    std::vector<glm::vec3> tangents(uvs.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3 e1 = mesh.corners[i + 1].position - mesh.corners[i].position;
        const glm::vec3 e2 = mesh.corners[i + 2].position - mesh.corners[i].position;
        // The merged UVs are used here, not the corner's own, since those are what the tangents
        // are computed from in the game.
        const glm::vec2 d1 = uvs[indices[i + 1]] - uvs[indices[i]];
        const glm::vec2 d2 = uvs[indices[i + 2]] - uvs[indices[i]];
        const float determinant = d1.x * d2.y - d2.x * d1.y;
        ASSERT_GT(std::abs(determinant), 1e-9f) << "zero UV area in triangle " << i / 3;
        // Solves the two edges for the direction in which u grows. Edges (1,0,0) and (0,0,1) with
        // UV steps (0.5,0) and (0,0.5) give a determinant of 0.25 and the tangent (2,0,0).
        const glm::vec3 tangent = (e1 * d2.y - e2 * d1.y) * (1.0f / determinant);
        for (size_t k = 0; k < 3; ++k) {
            tangents[indices[i + k]] += tangent;
        }
    }
    for (const glm::vec3& tangent : tangents) {
        // Tangents of neighbouring triangles with mirrored UVs can cancel out. The zero sum then
        // makes this factor infinite and the product NaN, which the check below catches.
        const glm::vec3 unit = tangent * (1.0f / std::sqrt(glm::dot(tangent, tangent)));
        EXPECT_TRUE(std::isfinite(unit.x) && std::isfinite(unit.y) && std::isfinite(unit.z));
    }
}

TEST_P(GeneratedMesh, StandsWhereItsSceneObjectPutsIt)
{
    GetParam().checkPlacement(load(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(EveryMesh, GeneratedMesh, ::testing::ValuesIn(meshCases),
                         [](const ::testing::TestParamInfo<MeshCase>& info) { return info.param.name; });

TEST(GeneratedMeshes, SameBytesOnEveryRun)
{
    const GeneratedFolder secondRun;
    const fs::path second = secondRun.meshes();
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(meshFolder())) {
        // Binary mode keeps line endings untouched. A file absent from the second run reads as an
        // empty string and so differs from any file with content.
        std::ifstream a(entry.path(), std::ios::binary);
        std::ifstream b(second / entry.path().filename(), std::ios::binary);
        std::stringstream textA, textB;
        textA << a.rdbuf();
        textB << b.rdbuf();
        EXPECT_EQ(textA.str(), textB.str()) << entry.path().filename();
        ++files;
    }
    // One .obj and one .mtl per case; without this count an empty folder would pass the loop
    // above.
    EXPECT_EQ(files, 2 * std::size(meshCases));
}

} // namespace
