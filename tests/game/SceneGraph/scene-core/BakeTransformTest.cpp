// SceneObject::bakeTransform: a placement moves the positions and turns the normals and tangents with it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/SceneGraph/SceneObject.h"

namespace {

// Two corners, each with a unit normal at right angles to its unit tangent, which the stretch test
// relies on. The object is built from null handles, so these tests need no Vulkan device:
// bakeTransform works on the geometry passed to it.
class BakeTransform : public ::testing::Test {
protected:
    BakeTransform() : object(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE)
    {
        geometry.positions = {{1, 0, 0}, {0, 2, 0}};
        geometry.normals = {{1, 0, 0}, glm::normalize(glm::vec3(1, 1, 0))};
        geometry.tangents = {{0, 0, 1}, glm::normalize(glm::vec3(1, -1, 0))};
        geometry.textureCoordinates = {{0.5f, 0.5f}, {0.25f, 0.75f}};
        geometry.indices = {0, 1, 0};
    }

    SceneObject object;
    GeometryData geometry;
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

const glm::vec3 yAxis(0.0f, 1.0f, 0.0f);

} // namespace

// Normals and tangents are directions, so a translation must not reach them. The positions are
// whole numbers, (1, 0, 0) + (1, 2, 3) = (2, 2, 3), and can be compared exactly.
TEST_F(BakeTransform, ATranslationMovesThePositionsOnly)
{
    const GeometryData before = geometry;
    object.bakeTransform(geometry, glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)));
    EXPECT_EQ(geometry.positions[0], glm::vec3(2, 2, 3));
    EXPECT_EQ(geometry.positions[1], glm::vec3(1, 4, 3));
    for (size_t i = 0; i < 2; ++i) {
        expectNear(geometry.normals[i], before.normals[i]);
        expectNear(geometry.tangents[i], before.tangents[i]);
    }
    EXPECT_EQ(geometry.textureCoordinates, before.textureCoordinates);
    EXPECT_EQ(geometry.indices, before.indices);
}

TEST_F(BakeTransform, ARotationTurnsNormalsAndTangentsWithThePositions)
{
    // A quarter turn about y takes x to -z and z to x.
    object.bakeTransform(geometry, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), yAxis));
    expectNear(geometry.positions[0], {0, 0, -1});
    expectNear(geometry.normals[0], {0, 0, -1});
    expectNear(geometry.tangents[0], {1, 0, 0});
}

TEST_F(BakeTransform, AStretchKeepsNormalsUnitAndAtRightAnglesToTheTangents)
{
    object.bakeTransform(geometry, glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, 1)));
    expectNear(geometry.positions[0], {2, 0, 0});
    // Stretched along x, a surface facing (1, 1, 0) turns towards y: its normal becomes (0.5, 1, 0) normalised,
    // not the stretched (2, 1, 0).
    expectNear(geometry.normals[1], glm::normalize(glm::vec3(0.5f, 1.0f, 0.0f)));
    // For the second corner the tangent (1, -1, 0) stretches to (2, -1, 0), and its dot product
    // with the normal (0.5, 1, 0) is 1 - 1 = 0. The stretched normal (2, 1, 0) would give 3.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(glm::length(geometry.normals[i]), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::length(geometry.tangents[i]), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::dot(geometry.normals[i], geometry.tangents[i]), 0.0f, 1e-6f);
    }
}

// Normalising a zero vector divides by its zero length and gives NaN, which equals nothing, so the
// exact comparison would catch it.
TEST_F(BakeTransform, ZeroNormalsOfCornersWithoutOneStayZero)
{
    geometry.normals[0] = glm::vec3(0.0f);
    object.bakeTransform(geometry, glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), yAxis));
    EXPECT_EQ(geometry.normals[0], glm::vec3(0.0f));
}

TEST_F(BakeTransform, TheThreeMatrixFormScalesThenRotatesThenMoves)
{
    const glm::mat4 scale = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
    const glm::mat4 translation = glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0));
    // Scaling first gives (1, 0, 0) -> (2, 0, 0) -> (3, 0, 0); moving first would give (4, 0, 0).
    // The matrices are passed as rotation, scale, translation, which is not the order in which
    // they take effect.
    object.bakeTransform(geometry, glm::mat4(1.0f), scale, translation);
    expectNear(geometry.positions[0], {3, 0, 0});

    // The position goes (1, 0, 0) -> (2, 0, 0) -> (0, 2, 0) -> (1, 2, 0). The normal and tangent
    // take only the turn and stay at unit length despite the scale of 2. Texture coordinates and
    // indices are left empty here.
    GeometryData turned;
    turned.positions = {{1, 0, 0}};
    turned.normals = {{1, 0, 0}};
    turned.tangents = {{0, 1, 0}};
    object.bakeTransform(turned, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)), scale,
                         translation);
    expectNear(turned.positions[0], {1, 2, 0});
    expectNear(turned.normals[0], {0, 1, 0});
    expectNear(turned.tangents[0], {-1, 0, 0});
}
