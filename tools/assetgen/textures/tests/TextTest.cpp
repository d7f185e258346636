/*
 * Draws short strings with the installed DejaVu fonts and checks where the pixels land. The
 * drawing tests render to a canvas, reduce it to the bounding box of its bright pixels and compare
 * that box with the position asked for. The fonts they name must be installed, or constructing
 * them throws.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "textures/paint/Text.h"

namespace {

// Inclusive pixel bounds. The starting values lie beyond any pixel, so the first hit replaces all
// four, and `right` and `bottom` stay -1 when nothing was found.
struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// The pixels at least as bright as `threshold`.
Ink inkOf(const Canvas& canvas, float threshold = 0.5f)
{
    Ink ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.at(x, y).r < threshold) continue;
            ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y), std::max(ink.bottom, y)};
        }
    }
    return ink;
}

TEST(Text, LinesSitOnTheirBaselineAtTheRequestedAlignment)
{
    const Font font("DejaVuSans-Bold.ttf");
    struct Case {
        const char* name;
        Align align;
        float x;
    };
    const Case cases[] = {{"left", Align::Left, 40.0f}, {"centre", Align::Centre, 200.0f}, {"right", Align::Right, 360.0f}};
    const float width = font.width("HUH", 40.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(400, 100);
        // The style leaves out the shadow settings, so their defaults apply and no shadow widens
        // the ink.
        drawText(canvas, "HUH", {&font, 40.0f, grey(1.0f), grey(0.0f)}, c.x, 70.0f, c.align);
        const Ink ink = inkOf(canvas);
        ASSERT_GE(ink.right, 0) << "nothing drawn";
        const float start = c.align == Align::Left ? c.x : c.align == Align::Centre ? c.x - 0.5f * width : c.x - width;
        // The measured width includes blank space beside the glyphs, so the ink may begin and end
        // a few pixels from the line's ends.
        EXPECT_NEAR(static_cast<float>(ink.left), start, 5.0f);
        EXPECT_NEAR(static_cast<float>(ink.right), start + width, 5.0f);
        // Capitals stand on the baseline and reach 0.63 of the pixel height (ascent to descent).
        EXPECT_EQ(ink.bottom, 69);
        EXPECT_NEAR(static_cast<float>(ink.top), 70.0f - 0.63f * 40.0f, 1.5f);
    }
}

TEST(Text, ShadowFallsBehindAndBelowTheFill)
{
    const Font font("DejaVuSans.ttf");
    const int offset = 2; // less than the stem is wide, so that the shadow and the fill overlap
    Canvas canvas(200, 80, grey(0.5f));
    drawText(canvas, "I", {&font, 50.0f, grey(1.0f), grey(0.0f), 1.0f, offset, 0}, 100.0f, 60.0f);
    const Ink fill = inkOf(canvas, 0.75f); // the white fill, not the grey ground
    ASSERT_GE(fill.bottom, 0);
    ASSERT_LT(fill.bottom + offset, canvas.height());
    // This pixel is the fill's lower left corner moved by the shadow's offset; with full opacity
    // and no blur it must be pure black.
    EXPECT_FLOAT_EQ(canvas.at(fill.left + offset, fill.bottom + offset).r, 0.0f) << "no shadow below the fill";
    EXPECT_FLOAT_EQ(canvas.at(fill.right, fill.bottom).r, 1.0f) << "the shadow covers the fill";
}

TEST(Text, MissingFontFileIsAnError)
{
    EXPECT_THROW(Font("NoSuchFont.ttf"), std::runtime_error);
}

} // namespace
