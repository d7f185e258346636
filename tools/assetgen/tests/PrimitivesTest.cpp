// Every primitive is a closed solid whose faces point away from its inside, also when placed by a
// mirroring or stretching transform.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "meshes/Primitives.h"

namespace {

struct PrimitiveCase {
    std::string name;
    // Appends the solid to the mesh, placed by the matrix.
    std::function<void(Mesh&, const glm::mat4&)> add;
    glm::vec3 center; // a point inside the unplaced solid
};

// The plain average of the corners, which for a flat convex face lies on the face. A face must
// have at least one corner, or this divides by zero.
glm::vec3 centroid(const Mesh& mesh, const MeshFace& face)
{
    glm::vec3 sum(0.0f);
    for (uint32_t i = 0; i < face.cornerCount; ++i) {
        sum += mesh.vertices[face.corners[i]].position;
    }
    return sum / static_cast<float>(face.cornerCount);
}

// Signed volume of the triangulated surface: positive when the faces wind outwards.
float signedVolume(const Mesh& mesh)
{
    float volume = 0.0f;
    for (const MeshFace& face : mesh.faces) {
        const glm::vec3 a = mesh.vertices[face.corners[0]].position;
        // Splits the polygon into a fan around corner 0: a quad gives the triangles 0,1,2 and
        // 0,2,3.
        for (uint32_t i = 1; i + 1 < face.cornerCount; ++i) {
            const glm::vec3 b = mesh.vertices[face.corners[i]].position;
            const glm::vec3 c = mesh.vertices[face.corners[i + 1]].position;
            // The signed volume of the tetrahedron between the triangle and the coordinate origin.
            // Over a closed surface the parts outside the solid cancel, so the sum doesn't depend
            // on where the solid stands.
            volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
        }
    }
    return volume;
}

void PrintTo(const PrimitiveCase& primitive, std::ostream* out)
{
    *out << primitive.name;
}

class Primitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitive, FacesPointOutwardsUnderAnyPlacement)
{
    // The last placement mirrors in x, which reverses the winding of every face. Unless the
    // primitive turns its corner order back, the signed volume comes out negative.
    const glm::mat4 placements[] = {
        glm::mat4(1.0f),
        translation({1.0f, 2.0f, 3.0f}) * rotation(0.7f, {1.0f, 1.0f, 0.0f}) * scaling({2.0f, 0.5f, 1.0f}),
        scaling({-1.0f, 1.0f, 1.0f}),
    };
    for (const glm::mat4& placement : placements) {
        Mesh mesh;
        GetParam().add(mesh, placement);
        // With no faces the loop below would check nothing.
        ASSERT_FALSE(mesh.faces.empty());
        const glm::vec3 inside(placement * glm::vec4(GetParam().center, 1.0f));
        EXPECT_GT(signedVolume(mesh), 0.0f);
        for (const MeshFace& face : mesh.faces) {
            const glm::vec3 c = centroid(mesh, face);
            for (uint32_t i = 0; i < face.cornerCount; ++i) {
                // The volume above tests only corner order; this tests the stored normals. It
                // works because the inside point lies behind every face, so a new shape needs a
                // centre from which that holds.
                EXPECT_GT(glm::dot(mesh.vertices[face.corners[i]].normal, c - inside), 0.0f);
            }
        }
    }
}

const glm::vec3 origin(0.0f);
const glm::vec3 halfwayUp(0.0f, 0.5f, 0.0f);

INSTANTIATE_TEST_SUITE_P(
    AllShapes, Primitive,
    ::testing::Values(
        PrimitiveCase{"box", [](Mesh& m, const glm::mat4& t) { addBox(m, t); }, origin},
        PrimitiveCase{"planarBox", [](Mesh& m, const glm::mat4& t) { addPlanarBox(m, t, glm::vec2(0.2f), 0.5f); },
                      origin},
        PrimitiveCase{"cylinder", [](Mesh& m, const glm::mat4& t) { addCylinder(m, t, 9); }, halfwayUp},
        PrimitiveCase{"frustum", [](Mesh& m, const glm::mat4& t) { addFrustum(m, t, 1.0f, 0.4f, 7); }, halfwayUp},
        PrimitiveCase{"cone", [](Mesh& m, const glm::mat4& t) { addCone(m, t, 12); }, {0.0f, 0.3f, 0.0f}},
        PrimitiveCase{"sphere", [](Mesh& m, const glm::mat4& t) { addSphere(m, t, 10, 6); }, origin},
        PrimitiveCase{"icosphere", [](Mesh& m, const glm::mat4& t) { addIcosphere(m, t, 1, {}, 0.15f, 7); }, origin},
        PrimitiveCase{"smoothLathe",
                      [](Mesh& m, const glm::mat4& t) {
                          // The profile starts and ends with a first coordinate of 0, on the axis,
                          // so the turned surface closes at both ends.
                          addLathe(m, t, {{0.0f, -1.0f}, {1.0f, -0.2f}, {0.8f, 0.6f}, {0.0f, 1.0f}},
                                   {16, Shading::Smooth, {}});
                      },
                      origin},
        PrimitiveCase{"segmentCylinder",
                      [](Mesh& m, const glm::mat4& t) {
                          // The segment transform is applied first and the test's placement after
                          // it. The inside point is the segment's midpoint, (0.5, 0.5, 0).
                          addCylinder(m, t * alongSegment({0, 0, 0}, {1, 1, 0}, 0.2f), 8);
                      },
                      {0.5f, 0.5f, 0.0f}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

TEST(Lathe, SmoothProfileWithAVerticalStepIsRefused)
{
    Mesh mesh;
    // Between the middle points only the second coordinate changes, whereas in the smoothLathe
    // profile both change at every step. A quiet return or another exception type fails the test.
    EXPECT_THROW(addLathe(mesh, glm::mat4(1.0f), {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}},
                          {8, Shading::Smooth, {}}),
                 std::logic_error);
}

} // namespace
