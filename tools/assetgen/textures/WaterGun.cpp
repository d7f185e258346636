/*
 * Paints the water gun's picture: two atlas rectangles of moulded plastic in different colours and
 * one of a see-through tank, all on a single canvas. Each painter runs over its own rectangle with
 * u and v local to it, so the shading stretches with the part, while mould lines and bubbles are
 * sized in pixels. Colour factors may go above 1 here; Canvas::toRgba clamps them later. Noise and
 * bubbles derive from one fixed seed, so the picture is the same on every run.
 */
#include <cmath>

#include "Painters.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/Random.h"
#include "paint/Shapes.h"

namespace {

constexpr uint32_t seed = 0x3a7e0001u;
constexpr Color orangePlastic = hexColor(0xf28a22);
constexpr Color yellowPlastic = hexColor(0xf7cf3a);
constexpr Color tankPlastic = hexColor(0xa6d8f2);
constexpr Color water = hexColor(0x2f8fd8);
constexpr Color bubble = hexColor(0xd8f0ff);

// Shiny plastic with a soft highlight band and a few mould lines.
void paintPlastic(Canvas& canvas, const PixelRect& part, Color plastic)
{
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) {
            const float u = texelCentre(x, part.x0, part.width());
            const float v = texelCentre(y, part.y0, part.height());
            // Half a cosine wave gives the round look: the factor peaks at 1.04 where u = 0.35 and
            // falls to about 0.84 at the right edge.
            Color color = plastic * (0.9f + 0.14f * std::cos((u - 0.35f) * 3.14159265f));
            // The edges of smoothstep are given in reverse, so it falls with distance: full at u =
            // 0.3, nothing from 0.08 away. At u = 0.34 it yields 0.5, which mixes in a quarter of
            // the highlight.
            color = mix(color, hexColor(0xffd9a0), 0.5f * smoothstep(0.08f, 0.0f, std::fabs(u - 0.3f)));
            // Scaling by the part's height turns the distance to the nearer line into pixels,
            // which keeps the lines equally thin on a part of any height.
            const float linePixels = std::min(std::fabs(v - 0.25f), std::fabs(v - 0.75f)) * static_cast<float>(part.height());
            color = mix(color, plastic * 0.7f, smoothstep(1.5f, 0.0f, linePixels));
            canvas.at(x, y) = color * (0.97f + 0.05f * tileNoise(u, v, 16, 32, seed + 1));
        }
    }
}

// A clear blue tank two-thirds full of water, with bubbles rising in it.
void paintTank(Canvas& canvas, const PixelRect& part)
{
    constexpr float waterLine = 0.35f;
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) {
            const float u = texelCentre(x, part.x0, part.width());
            const float v = texelCentre(y, part.y0, part.height());
            const float ripple = 0.01f * std::sin(u * 25.0f);
            // v grows downwards, so smaller values are the empty top of the tank. The water
            // darkens with depth, from a factor of 1.1 at the surface to about 0.87 at the bottom.
            Color color = v < waterLine + ripple ? tankPlastic : water * (1.1f - 0.35f * (v - waterLine));
            if (std::fabs(v - waterLine - ripple) < 0.006f) color = bubble;
            color = mix(color, grey(1.0f), 0.45f * smoothstep(0.06f, 0.0f, std::fabs(u - 0.25f)));
            canvas.at(x, y) = color;
        }
    }
    Random random(seed + 2);
    for (int i = 0; i < 14; ++i) {
        // Ring, stroke and soft edge reach at most 4.5 + 0.7 + 0.5 = 5.7 pixels from the centre.
        // The 6 pixel inset therefore keeps bubbles inside the part, which matters because
        // fillShape clips to the canvas and not to the part.
        const float bx = random.range(static_cast<float>(part.x0) + 6.0f, static_cast<float>(part.x1) - 6.0f);
        const float by = random.range(static_cast<float>(part.y0) + (waterLine + 0.05f) * static_cast<float>(part.height()),
                                      static_cast<float>(part.y1) - 6.0f);
        const float radius = random.range(1.5f, 4.5f);
        const PixelRect around{static_cast<int>(bx - radius) - 2, static_cast<int>(by - radius) - 2, static_cast<int>(bx + radius) + 3,
                               static_cast<int>(by + radius) + 3};
        // The absolute value turns the disc's distance into that of its outline, and subtracting
        // 0.7 makes it a ring 1.4 pixels thick.
        fillShape(canvas, around, [&](float px, float py) { return std::fabs(circleDistance(px, py, bx, by, radius)) - 0.7f; },
                  bubble, 0.8f);
    }
}

} // namespace

Canvas paintWaterGun()
{
    Canvas canvas(textureSize, textureSize);
    paintPlastic(canvas, pixelRect(atlas::waterGun::body, textureSize, textureSize), orangePlastic);
    paintPlastic(canvas, pixelRect(atlas::waterGun::trim, textureSize, textureSize), yellowPlastic);
    paintTank(canvas, pixelRect(atlas::waterGun::tank, textureSize, textureSize));
    return canvas;
}
