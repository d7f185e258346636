/*
 * Recomputes the vertices and triangles of a disc and compares them with what createCircleGeometry
 * returns. Vertex 0 is the centre and the ring follows from vertex 1, so a disc of n segments has
 * n + 1 vertices and 3n indices. The parameterised test demands exact equality, which holds only
 * while ringAngle() and the position formulas round just as the game's code does. The remaining
 * tests use tolerances or inequalities for single properties, and the last one covers a segment
 * count of zero.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ExpectFatal.h"
#include "geometry/Geometry.h"

namespace {

struct DiscCase {
    const char* name;
    // Divides the centre's y and multiplies the ring's vertical radius; x and z are not affected.
    float aspectRatio;
    glm::vec3 centre;
    float radius;
    uint32_t segments;
};

void PrintTo(const DiscCase& disc, std::ostream* out) { *out << disc.name; }

// WideAspect puts the centre at y = 1 / 2 = 0.5 with a vertical radius of 2 * 0.25 = 0.5.
// OffCentre goes the other way: y = 2 / 0.5 = 4 and a vertical radius of 0.5 * 2 = 1.
const DiscCase discCases[] = {
    {"FourSegments", 1.0f, {0.0f, 0.0f, 0.0f}, 1.0f, 4},
    {"Hud", 1.0f, {0.8f, 0.8f, 0.0f}, 0.1f, 60},
    {"OneSegment", 1.0f, {0.0f, 0.0f, 0.0f}, 1.0f, 1},
    {"WideAspect", 2.0f, {0.0f, 1.0f, 0.0f}, 0.25f, 60},
    {"OffCentre", 0.5f, {-3.0f, 2.0f, 7.0f}, 2.0f, 7},
};

class DiscGeometry : public testing::TestWithParam<DiscCase> {};

// The ring's angle of vertex i + 1, as the game computes it (3.14156, not pi).
float ringAngle(uint32_t i, uint32_t segments)
{
    // Vertex 1 of 4 gives 2 * 3.14156 / 4 = 1.57078. A reordered or more precise formula could
    // round differently and break the exact comparisons.
    return (float(i) + float(i)) * 3.14156f / float(segments);
}

TEST_P(DiscGeometry, IsAFanOfSegmentTrianglesAroundTheCentre)
{
    const DiscCase& disc = GetParam();
    const GeometryData geometry = createCircleGeometry(disc.aspectRatio, disc.centre, disc.radius, disc.segments);

    ASSERT_EQ(geometry.positions.size(), disc.segments + 1);
    ASSERT_EQ(geometry.indices.size(), 3 * disc.segments);
    EXPECT_TRUE(geometry.colors.empty());
    EXPECT_EQ(geometry.normals.size(), geometry.positions.size());
    EXPECT_EQ(geometry.textureCoordinates.size(), geometry.positions.size());
    EXPECT_EQ(geometry.tangents.size(), geometry.positions.size());

    const float centreY = disc.centre.y / disc.aspectRatio;
    EXPECT_EQ(geometry.positions[0], glm::vec3(disc.centre.x, centreY, disc.centre.z));
    EXPECT_EQ(geometry.textureCoordinates[0], glm::vec2(0.5f, 0.5f));
    for (uint32_t i = 0; i < disc.segments; ++i) {
        const float angle = ringAngle(i, disc.segments);
        const glm::vec3 expected(disc.centre.x + disc.radius * std::cos(angle),
                                 centreY + disc.aspectRatio * disc.radius * std::sin(angle), disc.centre.z);
        // Ring vertices are shifted by one, because the centre takes index 0.
        EXPECT_EQ(geometry.positions[i + 1], expected) << "ring vertex " << i;
        EXPECT_EQ(geometry.textureCoordinates[i + 1],
                  glm::vec2(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)));
    }
    for (size_t v = 0; v < geometry.positions.size(); ++v) {
        EXPECT_EQ(geometry.normals[v], glm::vec3(0.0f));
        EXPECT_EQ(geometry.tangents[v], glm::vec3(0.0f));
    }

    // Covers all triangles but the last: k = 1 gives 0, 1, 2. With one segment the loop does not
    // run.
    for (uint32_t k = 1; k < disc.segments; ++k) {
        const uint32_t* triangle = &geometry.indices[3 * (k - 1)];
        EXPECT_EQ(triangle[0], 0u);
        EXPECT_EQ(triangle[1], k);
        EXPECT_EQ(triangle[2], k + 1);
    }
    // The last triangle returns to ring vertex 1 instead of going on to a new one: 0, 4, 1 for
    // four segments. With one segment it is 0, 1, 1, which has no area.
    const uint32_t* closing = &geometry.indices[3 * (disc.segments - 1)];
    EXPECT_EQ(closing[0], 0u);
    EXPECT_EQ(closing[1], disc.segments);
    EXPECT_EQ(closing[2], 1u);
}

INSTANTIATE_TEST_SUITE_P(Disc, DiscGeometry, testing::ValuesIn(discCases),
                         [](const testing::TestParamInfo<DiscCase>& info) { return info.param.name; });

TEST(DiscGeometry, FourSegmentsSitAtQuarterTurnsOfTheShortenedHalfTurn)
{
    const GeometryData disc = createCircleGeometry(1.0f, glm::vec3(0.0f), 1.0f, 4);
    const float angles[] = {0.0f, 1.57078f, 3.14156f, 4.71234f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(disc.positions[i + 1].x, std::cos(angles[i]), 1e-6f);
        EXPECT_NEAR(disc.positions[i + 1].y, std::sin(angles[i]), 1e-6f);
    }
    EXPECT_EQ(disc.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
}

TEST(DiscGeometry, TheClosingTriangleIsWiderThanTheOthers)
{
    const uint32_t segments = 60;
    const GeometryData disc = createCircleGeometry(1.0f, glm::vec3(0.0f), 1.0f, segments);
    const float step = glm::distance(disc.positions[1], disc.positions[2]);
    const float closingGap = glm::distance(disc.positions[segments], disc.positions[1]);
    // The 60 steps add up to 6.28312 instead of 6.283185, and the missing 0.000065 falls to the
    // closing gap. Against a step of about 0.1047 that is some 0.06 percent, well above the 0.01
    // percent asked for here and above float rounding.
    EXPECT_GT(closingGap, step * 1.0001f);
}

TEST(DiscGeometry, AspectRatioDividesTheCentreAndStretchesTheRing)
{
    const GeometryData disc = createCircleGeometry(2.0f, {0.0f, 1.0f, 0.0f}, 1.0f, 60);
    EXPECT_FLOAT_EQ(disc.positions[0].y, 0.5f);
    float lowest = disc.positions[1].y, highest = disc.positions[1].y;
    // The centre is included but lies between the extremes, so it changes neither. With 60
    // segments, ring vertices 15 and 45 sit almost exactly at the top and bottom, at 2.5 and -1.5.
    for (const glm::vec3& position : disc.positions) {
        lowest = std::min(lowest, position.y);
        highest = std::max(highest, position.y);
    }
    EXPECT_NEAR(lowest, 0.5f - 2.0f, 1e-3f);
    EXPECT_NEAR(highest, 0.5f + 2.0f, 1e-3f);
}

TEST(DiscGeometryDeathTest, ZeroSegmentsIsRefused)
{
    // Without a segment there is no ring vertex that a closing triangle could use.
    EXPECT_FATAL(createCircleGeometry(1.0f, glm::vec3(0.0f), 1.0f, 0),
                 "createCircleGeometry(...) needs at least one segment");
}

} // namespace
