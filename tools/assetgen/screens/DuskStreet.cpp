/*
 * Paints the backdrop back to front on one canvas, so each step covers or tints what earlier steps
 * left there: sky, moon and saucer, hills, trees, cottages, lamps, then the ground. Positions are
 * in pixels with y growing downwards, and everything that stands on the street is measured upwards
 * from the same `street` row. Most shapes are signed distances, negative inside, combined with max
 * for an intersection and min for a union. The randomness comes from one fixed seed, so a given
 * size gives the same picture on every run.
 */
#include "DuskStreet.h"

#include <cmath>

#include "textures/paint/Curves.h"
#include "textures/paint/Noise.h"
#include "textures/paint/Random.h"
#include "textures/paint/Shapes.h"

namespace {

// Stars, hills and street light each add their own offset (1, 2, 3), so changing one leaves the
// others alone.
constexpr uint32_t seed = 0xd05c0001u;

constexpr Color skyTop = hexColor(0x131a40);
constexpr Color skyMiddle = hexColor(0x4b3a7c);
constexpr Color skyLow = hexColor(0xd97a5c);
constexpr Color skyHorizon = hexColor(0xf6b86c);
constexpr Color hills = hexColor(0x3c2f5f);
// Cottages, trees and lamp posts share this colour, so they merge into one dark row where they
// overlap.
constexpr Color silhouette = hexColor(0x261d3b);
constexpr Color ground = hexColor(0x1b1629);
constexpr Color windowLight = hexColor(0xffc965);
constexpr Color lampLight = hexColor(0xffe3a0);
constexpr Color moonLight = hexColor(0xfff2cc);

// Soft round light: full at the centre, fading to nothing at `radius`.
void glow(Canvas& canvas, float cx, float cy, float radius, Color color, float strength)
{
    const PixelRect around{static_cast<int>(cx - radius), static_cast<int>(cy - radius), static_cast<int>(cx + radius) + 1,
                           static_cast<int>(cy + radius) + 1};
    // The square is clipped because lights may hang over the edge: on an 800 pixel canvas the
    // moon's glow runs from x 601 to 806 and starts 30 rows above the top.
    for (int y = std::max(around.y0, 0); y < std::min(around.y1, canvas.height()); ++y) {
        for (int x = std::max(around.x0, 0); x < std::min(around.x1, canvas.width()); ++x) {
            const float r = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / radius;
            // Squaring gives a soft tail: halfway out a quarter of the strength is left. Without
            // the test the square's corners, where r exceeds 1, would brighten again.
            if (r < 1.0f) canvas.blend(x, y, color, strength * (1.0f - r) * (1.0f - r));
        }
    }
}

void paintSky(Canvas& canvas, float horizon)
{
    for (int y = 0; y < canvas.height(); ++y) {
        const float t = static_cast<float>(y) / horizon;
        // Neighbouring bands share a colour where they meet, so no seam shows. At height 800 the
        // horizon is 640 and the bands meet at rows 352 and 544.
        Color color = t < 0.55f ? mix(skyTop, skyMiddle, smoothstep(0.0f, 0.55f, t))
                     : t < 0.85f ? mix(skyMiddle, skyLow, smoothstep(0.55f, 0.85f, t))
                                 : mix(skyLow, skyHorizon, smoothstep(0.85f, 1.0f, t));
        for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = color;
    }
    // Every star takes four draws in a fixed order; adding or reordering a draw changes the stars
    // that follow.
    Random random(seed + 1);
    for (int i = 0; i < 170; ++i) {
        const float x = random.range(0.0f, static_cast<float>(canvas.width()));
        const float y = random.range(0.0f, 0.6f * horizon);
        const float radius = random.range(0.6f, 1.7f);
        // Stars dim towards the low sky and vanish at 0.6 of the horizon, so one halfway down that
        // range keeps half its drawn brightness.
        const float brightness = random.range(0.4f, 1.0f) * (1.0f - y / (0.6f * horizon));
        fillShape(canvas, {static_cast<int>(x) - 3, static_cast<int>(y) - 3, static_cast<int>(x) + 4, static_cast<int>(y) + 4},
                  [&](float px, float py) { return circleDistance(px, py, x, y, radius); }, grey(1.0f), brightness);
    }
}

// A crescent: the moon's disc without a disc shifted towards the upper right.
void paintMoon(Canvas& canvas, float cx, float cy, float radius)
{
    glow(canvas, cx, cy, 3.2f * radius, moonLight, 0.25f);
    fillShape(canvas, {static_cast<int>(cx - radius) - 2, static_cast<int>(cy - radius) - 2, static_cast<int>(cx + radius) + 3,
                       static_cast<int>(cy + radius) + 3},
              [&](float px, float py) {
                  // Max with the negated distance cuts the second disc out of the first. For
                  // radius 32 the cutting disc has radius 27.2 and sits 14.4 right and 9.6 up,
                  // which leaves the crescent on the lower left.
                  return std::max(circleDistance(px, py, cx, cy, radius), -circleDistance(px, py, cx + 0.45f * radius, cy - 0.3f * radius, 0.85f * radius));
              },
              moonLight);
}

void paintSaucer(Canvas& canvas, float cx, float cy, float size)
{
    const PixelRect around{static_cast<int>(cx - size) - 2, static_cast<int>(cy - size) - 2, static_cast<int>(cx + size) + 3,
                           static_cast<int>(cy + size) + 3};
    // The dome goes first, so that the hull hides its lower part and the lights land on the hull.
    fillShape(canvas, around, [&](float px, float py) { return circleDistance(px, py, cx, cy - 0.12f * size, 0.38f * size); },
              hexColor(0x9fd8e8));
    // The ellipse is measured as a unit circle, then scaled back to pixels by its short half axis,
    // 0.22 of `size`.
    fillShape(canvas, around, [&](float px, float py) { return (std::hypot((px - cx) / size, (py - cy) / (0.22f * size)) - 1.0f) * 0.22f * size; },
              hexColor(0x8f95a8));
    // Five lights, spaced 0.35 of `size` apart, reach 0.7 either side of the centre and so stay on
    // the hull.
    for (int i = -2; i <= 2; ++i) {
        const float lx = cx + 0.35f * size * static_cast<float>(i);
        fillShape(canvas, around, [&](float px, float py) { return circleDistance(px, py, lx, cy + 0.05f * size, 0.07f * size); },
                  hexColor(0xffe27a));
    }
    glow(canvas, cx, cy + 0.5f * size, 1.4f * size, hexColor(0x9fe8d8), 0.2f);
}

void paintHills(Canvas& canvas, float horizon)
{
    for (int x = 0; x < canvas.width(); ++x) {
        const float u = texelCentre(x, 0, canvas.width());
        const float top = horizon - 40.0f - 60.0f * tileFbm(u, 0.5f, 3, 1, 3, seed + 2);
        // The distance is taken from the pixel's centre to the ridge line, which smooths the top
        // row: with a top of 560.3, row 560 gets -0.2 and is partly covered, while row 561 gets
        // -1.2 and lies well inside.
        for (int y = static_cast<int>(top); y < canvas.height(); ++y) canvas.blend(x, y, hills, coverage(top - static_cast<float>(y) - 0.5f));
    }
}

// Sizes in pixels; the heights are extents measured up from the street, the roof's on top of the
// wall's.
struct Cottage {
    float left, width, wallHeight, roofHeight;
    bool chimney;
};

// A gabled cottage standing on `street`, with lit windows and a door.
void paintCottage(Canvas& canvas, const Cottage& house, float street)
{
    // For left 80, width 168, wall 88, roof 64 and a street at 720, the eaves are at 632, the
    // ridge at 568 and the middle at 164.
    const float right = house.left + house.width;
    const float eaves = street - house.wallHeight;
    const float ridge = eaves - house.roofHeight;
    const float middle = house.left + 0.5f * house.width;
    // The side margin must exceed the roof's overhang of 10, or the eaves would be cut off.
    const PixelRect around{static_cast<int>(house.left) - 12, static_cast<int>(ridge) - 30, static_cast<int>(right) + 13,
                           static_cast<int>(street) + 1};
    fillShape(canvas, around, [&](float px, float py) { return boxDistance(px, py, middle, eaves + 0.5f * house.wallHeight, 0.5f * house.width, 0.5f * house.wallHeight); },
              silhouette);
    // The roof overhangs the walls a little.
    fillShape(canvas, around, [&](float px, float py) {
        const float slope = house.roofHeight / (0.5f * house.width + 10.0f);
        const float below = py - eaves;
        const float under = (ridge + slope * std::fabs(px - middle)) - py;
        // Inside means above the eaves and below both slopes. The factor shortens the vertical
        // distance, as the distance square to a slanting edge is smaller.
        return std::max(below, under) * 0.7f;
    }, silhouette);
    // It starts a quarter of the way down the roof, which is still above the slope at that x (584
    // against 593 in the example), and its foot disappears into the roof.
    if (house.chimney) {
        fillRect(canvas, {static_cast<int>(middle + 0.22f * house.width), static_cast<int>(ridge + 0.25f * house.roofHeight),
                          static_cast<int>(middle + 0.22f * house.width + 16.0f), static_cast<int>(eaves)}, silhouette);
    }
    const float windowSize = 0.17f * house.width;
    for (const float side : {-0.27f, 0.27f}) {
        const float wx = middle + side * house.width;
        const float wy = eaves + 0.4f * house.wallHeight;
        // The glow precedes its own pane, so the pane keeps its full colour. Its reach, 0.442 of
        // the house's width, stops just short of the other pane, 0.455 away.
        glow(canvas, wx, wy, 2.6f * windowSize, windowLight, 0.22f);
        fillShape(canvas, around, [&](float px, float py) { return boxDistance(px, py, wx, wy, 0.5f * windowSize, 0.5f * windowSize, 1.5f); },
                  windowLight);
        // Glazing bars: the min makes an endless cross 2.4 pixels thick, and the max trims it to
        // the pane.
        fillShape(canvas, around, [&](float px, float py) {
            return std::max(std::min(std::fabs(px - wx), std::fabs(py - wy)) - 1.2f, boxDistance(px, py, wx, wy, 0.5f * windowSize, 0.5f * windowSize));
        }, silhouette);
    }
    const float doorWidth = 0.16f * house.width;
    const float doorHeight = 0.55f * house.wallHeight;
    fillShape(canvas, around, [&](float px, float py) {
        return boxDistance(px, py, middle, street - 0.5f * doorHeight, 0.5f * doorWidth, 0.5f * doorHeight, 3.0f);
    }, hexColor(0x7a4a2c));
    glow(canvas, middle, street - doorHeight - 6.0f, 14.0f, lampLight, 0.5f);
}

void paintTree(Canvas& canvas, float x, float street, float size)
{
    fillRect(canvas, {static_cast<int>(x - 0.08f * size), static_cast<int>(street - 0.6f * size), static_cast<int>(x + 0.08f * size),
                      static_cast<int>(street)}, silhouette);
    // Near the sides this box extends past the canvas: the leftmost tree, at x 40 with size 72,
    // starts at -32.
    const PixelRect around{static_cast<int>(x - size), static_cast<int>(street - 2.0f * size), static_cast<int>(x + size) + 1,
                           static_cast<int>(street)};
    // Three overlapping circles form the crown, the middle one higher: 1.155 of `size` above the
    // street against 1.05 for the outer two.
    for (const float offset : {-0.3f, 0.0f, 0.3f}) {
        fillShape(canvas, around, [&](float px, float py) {
            return circleDistance(px, py, x + offset * size, street - (1.05f + 0.35f * (0.3f - std::fabs(offset))) * size, 0.45f * size);
        }, silhouette);
    }
}

void paintLamp(Canvas& canvas, float x, float street, float height)
{
    // The right and bottom bounds are exclusive, so the post is 5 pixels wide.
    fillRect(canvas, {static_cast<int>(x) - 2, static_cast<int>(street - height), static_cast<int>(x) + 3, static_cast<int>(street)}, silhouette);
    glow(canvas, x, street - height, 70.0f, lampLight, 0.35f);
    fillShape(canvas, {static_cast<int>(x) - 10, static_cast<int>(street - height) - 10, static_cast<int>(x) + 11, static_cast<int>(street - height) + 11},
              [&](float px, float py) { return circleDistance(px, py, x, street - height, 6.0f); }, lampLight);
}

} // namespace

Canvas paintDuskStreet(int width, int height)
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float horizon = 0.8f * h;
    const float street = 0.9f * h;
    // Must come first, since it overwrites every pixel instead of blending.
    paintSky(canvas, horizon);
    paintMoon(canvas, 0.88f * w, 0.09f * h, 0.04f * w);
    paintSaucer(canvas, 0.17f * w, 0.2f * h, 0.045f * w);
    paintHills(canvas, horizon);
    paintTree(canvas, 0.05f * w, street, 0.09f * w);
    paintTree(canvas, 0.5f * w, street, 0.075f * w);
    paintTree(canvas, 0.97f * w, street, 0.1f * w);
    paintCottage(canvas, {0.1f * w, 0.21f * w, 0.11f * h, 0.08f * h, true}, street);
    paintCottage(canvas, {0.57f * w, 0.23f * w, 0.12f * h, 0.09f * h, false}, street);
    paintCottage(canvas, {0.8f * w, 0.16f * w, 0.1f * h, 0.07f * h, true}, street);
    paintLamp(canvas, 0.38f * w, street, 0.14f * h);
    paintLamp(canvas, 0.9f * w - 130.0f, street, 0.14f * h);
    // Covers the hills, which were filled down to the bottom edge.
    fillRect(canvas, {0, static_cast<int>(street), width, height}, ground);
    // Lamplight pooling on the street.
    for (int y = static_cast<int>(street); y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Falls from 1 at the street's edge towards 0 at the bottom. The noise below varies
            // only with x, so the light forms upright streaks that fade downwards.
            const float band = 1.0f - (static_cast<float>(y) - street) / (h - street);
            canvas.blend(x, y, hexColor(0x4a3550), 0.5f * band * (0.6f + 0.4f * tileNoise(texelCentre(x, 0, width), 0.5f, 6, 1, seed + 3)));
        }
    }
    return canvas;
}
