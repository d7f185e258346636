/*
 * Draws a pizza of a given size onto an existing canvas, for the full pizza texture as well as the
 * small counter icons. The slice positions are worked out once per call, then each covered texel
 * builds its colour in layers: cheese, sauce edge, pepperoni, basil and finally crust. Shapes are
 * placed in pizza radii and converted to pixels only for edge coverage, so the layout scales with
 * the disc. The result is blended in, which keeps the background outside the disc.
 */
#include "PizzaDisc.h"

#include <cmath>
#include <vector>

#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/Random.h"
#include "paint/Shapes.h"

namespace {

constexpr uint32_t seed = 0x915a0001u;
constexpr Color crust = hexColor(0xd9a057);
constexpr Color crustBaked = hexColor(0x9c5f2a);
constexpr Color sauce = hexColor(0xb5321e);
constexpr Color cheese = hexColor(0xf3c24f);
constexpr Color cheeseLight = hexColor(0xf9e29a);
constexpr Color cheeseBrowned = hexColor(0xd68f35);
constexpr Color pepperoni = hexColor(0xa8281d);
constexpr Color pepperoniRim = hexColor(0x761a13);
constexpr Color basil = hexColor(0x3b7d2a);

struct Topping {
    float x, y; // in pizza radii from the centre
};

// Pepperoni slices spread over the cheese without touching each other.
std::vector<Topping> pepperoniSlices(float sliceRadius, float reach)
{
    // A fresh generator with a fixed seed makes the layout repeat exactly for the same arguments.
    Random random(seed);
    std::vector<Topping> slices;
    // The attempt limit ends the search even when no room is left, so fewer than seven slices may
    // come back.
    for (int attempt = 0; attempt < 400 && slices.size() < 7; ++attempt) {
        const Topping candidate{random.range(-reach, reach), random.range(-reach, reach)};
        // Candidates come from a square; dropping its corners leaves centres spread over the disc.
        if (std::hypot(candidate.x, candidate.y) > reach) continue;
        bool clear = true;
        // For a slice radius of 0.14, centres must be more than 0.322 apart, while touching slices
        // would be 0.28 apart.
        for (const Topping& slice : slices) clear = clear && std::hypot(slice.x - candidate.x, slice.y - candidate.y) > 2.3f * sliceRadius;
        if (clear) slices.push_back(candidate);
    }
    return slices;
}

} // namespace

// The centre and radius are in pixels, crustInner is a fraction of the radius. It must stay below
// 1, because the ring's width 1 - crustInner is a divisor.
void paintPizzaDisc(Canvas& canvas, float cx, float cy, float radius, float crustInner)
{
    constexpr float sliceRadius = 0.14f;
    // With crustInner 0.84 the centres reach 0.64, so a slice ends at 0.78 at the latest, short of
    // the crust.
    const std::vector<Topping> slices = pepperoniSlices(sliceRadius, crustInner - sliceRadius - 0.06f);
    const PixelRect bounds{static_cast<int>(cx - radius) - 1, static_cast<int>(cy - radius) - 1, static_cast<int>(cx + radius) + 2,
                           static_cast<int>(cy + radius) + 2};
    // Clipping to the canvas lets a disc hang over the picture's edge.
    for (int y = std::max(bounds.y0, 0); y < std::min(bounds.y1, canvas.height()); ++y) {
        for (int x = std::max(bounds.x0, 0); x < std::min(bounds.x1, canvas.width()); ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float distance = std::hypot(px - cx, py - cy);
            const float cover = coverage(distance - radius);
            if (cover <= 0.0f) continue;
            const float r = distance / radius;
            const float nx = (px - cx) / radius;
            const float ny = (py - cy) / radius;
            // Noise coordinates: the pizza's square spans one tile.
            const float u = 0.5f + 0.5f * nx;
            const float v = 0.5f + 0.5f * ny;

            const float melt = tileFbm(u, v, 6, 6, 4, seed + 1);
            Color color = mix(cheese, cheeseLight, smoothstep(0.45f, 0.7f, melt));
            color = mix(color, cheeseBrowned, 0.7f * smoothstep(0.68f, 0.78f, tileFbm(u, v, 10, 10, 2, seed + 2)));
            // The melt noise moves the sauce's edge by up to 0.02 radii either way, so it is not a
            // perfect circle.
            color = mix(color, sauce, smoothstep(crustInner - 0.1f, crustInner - 0.02f, r + 0.04f * (melt - 0.5f)));

            for (const Topping& slice : slices) {
                const float d = std::hypot(nx - slice.x, ny - slice.y) - sliceRadius;
                if (d < 0.01f) {
                    const float spots = hashUnit(static_cast<int>(nx * 60.0f), static_cast<int>(ny * 60.0f), seed + 3);
                    const Color meat = mix(pepperoni * (spots > 0.8f ? 0.75f : 1.0f), pepperoniRim, smoothstep(-0.03f, 0.0f, d));
                    color = mix(color, meat, coverage(d * radius));
                }
            }
            // The full picture's radius of 128 pixels gets leaves; the counter's icons, at 25.6,
            // do not.
            if (radius > 40.0f) {
                for (int leaf = 0; leaf < 5; ++leaf) {
                    const float angle = 1.3f * static_cast<float>(leaf) + 0.4f;
                    // Odd leaves sit 0.225 radii from the centre, even ones 0.495. The rotation
                    // below then points each leaf's long axis away from the centre.
                    const float lx = nx - 0.45f * std::cos(angle) * (leaf % 2 ? 0.5f : 1.1f);
                    const float ly = ny - 0.45f * std::sin(angle) * (leaf % 2 ? 0.5f : 1.1f);
                    const float ex = lx * std::cos(angle) + ly * std::sin(angle);
                    const float ey = -lx * std::sin(angle) + ly * std::cos(angle);
                    const float ellipse = std::hypot(ex / 0.07f, ey / 0.035f) - 1.0f;
                    color = mix(color, basil * (1.0f + 0.3f * ey / 0.035f), coverage(ellipse * 0.035f * radius));
                }
            }

            // The crust: puffed up in the middle of its ring, browned in spots.
            const float ring = clamp01((r - crustInner) / (1.0f - crustInner));
            // Zero at both edges of the ring and 1 halfway, so the crust's brightness runs from
            // 0.7 to 1.1 and back.
            const float puff = std::sin(ring * 3.14159265f);
            const Color baked = mix(crust, crustBaked, smoothstep(0.55f, 0.75f, tileFbm(u, v, 12, 12, 3, seed + 4)));
            const Color crustColor = baked * (0.7f + 0.4f * puff);
            // Mixed in last, so the crust covers whatever sauce or topping lies under it.
            color = mix(color, crustColor, smoothstep(crustInner - 0.015f, crustInner + 0.015f, r));
            canvas.blend(x, y, color, cover);
        }
    }
}
