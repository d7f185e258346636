#include <stdexcept>

#include <gtest/gtest.h>

#include "textures/paint/Text.h"

namespace {

struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Ink inkOf(const Canvas& canvas)
{
    Ink ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.at(x, y).r < 0.5f) continue;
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
        drawText(canvas, "HUH", {&font, 40.0f, grey(1.0f), grey(0.0f)}, c.x, 70.0f, c.align);
        const Ink ink = inkOf(canvas);
        ASSERT_GE(ink.right, 0) << "nothing drawn";
        const float start = c.align == Align::Left ? c.x : c.align == Align::Centre ? c.x - 0.5f * width : c.x - width;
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
    Canvas canvas(200, 80, grey(0.5f));
    drawText(canvas, "I", {&font, 50.0f, grey(1.0f), grey(0.0f), 1.0f, 4, 0}, 100.0f, 60.0f);
    const Ink fill = inkOf(canvas);
    ASSERT_GE(fill.bottom, 0);
    EXPECT_FLOAT_EQ(canvas.at(fill.left + 1, fill.bottom + 3).r, 0.0f);
}

TEST(Text, MissingFontFileIsAnError)
{
    EXPECT_THROW(Font("NoSuchFont.ttf"), std::runtime_error);
}

} // namespace
