// The HUD shows the counter's inscribed disc; the pizzas and the number stay inside the badge,
// clear of its orange rim.
#include <cmath>

#include <gtest/gtest.h>

#include "textures/Painters.h"

namespace {

TEST(PizzaCounter, EverythingStaysInsideTheBadge)
{
    const Font digits("DejaVuSans-Bold.ttf");
    const float centre = 0.5f * textureSize;
    for (int count = 1; count <= 5; ++count) {
        SCOPED_TRACE(count);
        const Canvas counter = paintPizzaCounter(count, digits);
        const Color rim = counter.at(0, 0);
        for (int y = 0; y < textureSize; ++y) {
            for (int x = 0; x < textureSize; ++x) {
                const float r = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
                if (r < 0.92f * centre) continue;
                ASSERT_FLOAT_EQ(counter.at(x, y).r, rim.r) << x << ", " << y;
                ASSERT_FLOAT_EQ(counter.at(x, y).g, rim.g) << x << ", " << y;
            }
        }
    }
}

} // namespace
