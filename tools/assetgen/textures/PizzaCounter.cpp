#include <cmath>
#include <string>

#include "Painters.h"
#include "PizzaDisc.h"
#include "paint/Curves.h"
#include "paint/Shapes.h"

namespace {

constexpr Color badgeCentre = hexColor(0x2c3570);
constexpr Color badgeEdge = hexColor(0x161a3d);
constexpr Color rim = hexColor(0xf2a541);
constexpr Color digitColor = hexColor(0xfff6e0);

constexpr float badgeRadius = 0.9f;    // of the picture's half size, inside the orange rim
constexpr float iconRingRadius = 0.66f; // of the picture's half size
constexpr float iconRadius = 0.2f;
// The HUD's disc reaches above the top of the screen, so the picture's top quarter is never seen:
// the icons go round the rest of the ring, from just above the right-hand side down to the left.
constexpr float firstIconAngle = -0.45f;
constexpr float iconArc = 3.1415927f + 2.0f * 0.45f;

} // namespace

// The HUD draws this picture on a disc (the picture's inscribed circle), so everything stays inside
// it: a night-blue badge with an orange rim, the count as a big number, one small pizza per
// delivery left around the lower three quarters of it.
Canvas paintPizzaCounter(int count, const Font& digits)
{
    const float centre = 0.5f * textureSize;
    const float badge = 0.5f * textureSize;
    Canvas canvas(textureSize, textureSize, rim);
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            const float r = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre) / badge;
            canvas.blend(x, y, mix(badgeCentre, badgeEdge, smoothstep(0.0f, badgeRadius, r)), coverage((r - badgeRadius) * badge));
        }
    }
    for (int i = 0; i < count; ++i) {
        // One icon sits at the bottom; more spread evenly over the arc, both ends included.
        const float step = count > 1 ? iconArc / static_cast<float>(count - 1) : 0.0f;
        const float angle = count > 1 ? firstIconAngle + step * static_cast<float>(i) : 1.5707963f;
        const float ix = centre + iconRingRadius * badge * std::cos(angle);
        const float iy = centre + iconRingRadius * badge * std::sin(angle);
        const float radius = iconRadius * badge;
        fillShape(canvas, {0, 0, textureSize, textureSize}, [&](float px, float py) { return circleDistance(px, py, ix + 2.0f, iy + 3.0f, radius); },
                  grey(0.0f), 0.35f);
        paintPizzaDisc(canvas, ix, iy, radius, 0.78f);
    }
    const TextStyle style{&digits, 0.62f * textureSize, digitColor, grey(0.0f), 0.6f, 4, 4};
    // A digit's ink stands on the baseline and reaches 0.63 of the pixel height above it.
    const float baseline = centre + 0.5f * 0.63f * style.pixelHeight;
    drawText(canvas, std::to_string(count), style, centre, baseline);
    return canvas;
}
