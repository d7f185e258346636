/*
 * Checks the canvas's byte conversion and row flip on tiny pictures, and the shape distances and
 * filled area against values worked out by hand.
 */
#include <gtest/gtest.h>

#include "textures/paint/Canvas.h"
#include "textures/paint/Shapes.h"

namespace {

TEST(Canvas, BytesAreClampedAndRounded)
{
    Canvas canvas(2, 1);
    canvas.at(0, 0) = {-0.2f, 0.5f, 1.3f};
    canvas.at(1, 0) = {0.2f, 0.999f, 0.0f};
    const RgbaImage image = canvas.toRgba();
    ASSERT_EQ(image.width, 2u);
    ASSERT_EQ(image.height, 1u);
    // Bytes are the channel times 255, rounded: 0.5 gives 127.5 and so 128, and 0.999 gives 254.7
    // and so 255, where truncation would give 127 and 254.
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{0, 128, 255, 255, 51, 255, 0, 255}));
}

TEST(Canvas, FlippingReversesTheRowsOnly)
{
    Canvas canvas(2, 3);
    for (int y = 0; y < 3; ++y) {
        canvas.at(0, y) = grey(0.1f * static_cast<float>(y));
        canvas.at(1, y) = grey(0.5f + 0.1f * static_cast<float>(y));
    }
    canvas.flipRows();
    for (int y = 0; y < 3; ++y) {
        EXPECT_FLOAT_EQ(canvas.at(0, y).r, 0.1f * static_cast<float>(2 - y));
        EXPECT_FLOAT_EQ(canvas.at(1, y).r, 0.5f + 0.1f * static_cast<float>(2 - y));
    }
}

TEST(Shapes, AntialiasedDiscCoversItsArea)
{
    Canvas canvas(64, 64);
    fillShape(canvas, {0, 0, 64, 64}, [](float x, float y) { return circleDistance(x, y, 31.3f, 30.8f, 20.0f); }, grey(1.0f));
    float painted = 0.0f;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) painted += canvas.at(x, y).r;
    }
    // Partly covered edge pixels must add up to the true area, about 1256.6, within 1 %.
    EXPECT_NEAR(painted, 3.14159265f * 400.0f, 0.01f * 3.14159265f * 400.0f);
}

TEST(Shapes, BoxDistanceIsNegativeInsideAndMeasuresOutside)
{
    EXPECT_LT(boxDistance(10.0f, 10.0f, 10.0f, 10.0f, 4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(boxDistance(17.0f, 10.0f, 10.0f, 10.0f, 4.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(boxDistance(10.0f, 5.0f, 10.0f, 10.0f, 4.0f, 2.0f), 3.0f);
    // Beyond a corner both excesses count: 7 - 4 = 3 across and 6 - 2 = 4 down give the hypotenuse
    // 5.
    EXPECT_NEAR(boxDistance(17.0f, 16.0f, 10.0f, 10.0f, 4.0f, 2.0f), 5.0f, 1e-5f);
}

} // namespace
