// Normal maps follow the OpenGL convention: red leans to +u (right), green to the top row.
#include <gtest/gtest.h>

#include "textures/paint/NormalMap.h"

namespace {

TEST(NormalMap, FlatGroundFacesStraightOut)
{
    const Canvas normals = normalMapFromHeight(FloatGrid(4, 4, 0.7f), 3.0f);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_FLOAT_EQ(normals.at(x, y).r, 0.5f);
            EXPECT_FLOAT_EQ(normals.at(x, y).g, 0.5f);
            EXPECT_FLOAT_EQ(normals.at(x, y).b, 1.0f);
        }
    }
}

TEST(NormalMap, SidesOfABumpLeanAwayFromIt)
{
    FloatGrid height(9, 9);
    height.at(4, 4) = 1.0f;
    const Canvas normals = normalMapFromHeight(height, 2.0f);
    struct Side {
        const char* name;
        int x, y;
        float red, green; // sign of the lean: -1, 0 or +1
    };
    const Side sides[] = {{"right", 5, 4, +1, 0}, {"left", 3, 4, -1, 0}, {"above", 4, 3, 0, +1}, {"below", 4, 5, 0, -1}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        const Color n = normals.at(side.x, side.y);
        EXPECT_NEAR(n.r - 0.5f, side.red * std::abs(n.r - 0.5f), 1e-6f);
        EXPECT_NEAR(n.g - 0.5f, side.green * std::abs(n.g - 0.5f), 1e-6f);
        EXPECT_GT(std::abs(n.r - 0.5f) + std::abs(n.g - 0.5f), 0.1f);
        EXPECT_GT(n.b, 0.5f);
    }
}

TEST(NormalMap, SlopesWrapAroundTheEdges)
{
    // The bump in the first column is the right-hand neighbour of the last column.
    FloatGrid height(6, 6);
    height.at(0, 2) = 1.0f;
    const Canvas normals = normalMapFromHeight(height, 2.0f);
    EXPECT_LT(normals.at(5, 2).r, 0.45f);
    EXPECT_GT(normals.at(1, 2).r, 0.55f);
}

} // namespace
