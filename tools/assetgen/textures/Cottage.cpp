/*
 * Paints the cottage's colour texture as an atlas with separate areas for roof, wall, door, window
 * and timber. The entry point converts each atlas rectangle to pixels and hands it, with the
 * shared canvas, to one painter. Painters work from back to front, so the order of fills inside
 * them decides what stays visible. Variation comes from noise and hashes of position and a fixed
 * seed, which makes the picture repeatable.
 */
#include <cmath>

#include "Painters.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/Random.h"
#include "paint/Shapes.h"

namespace {

// Each use adds its own offset, 1 to 9 so far. A new pattern needs an unused one, or it will
// follow an existing pattern.
constexpr uint32_t seed = 0xc0773001u;

// paintRoof picks a tone with id % 4, so the number of tones and that divisor must change
// together.
constexpr Color tileTones[] = {hexColor(0xb4502e), hexColor(0x9e4329), hexColor(0xc2643a), hexColor(0xa94a2d)};
constexpr Color plaster = hexColor(0xeadbb8);
constexpr Color doorPaint = hexColor(0x2f8079);
constexpr Color timberDark = hexColor(0x3d2819);
constexpr Color timberLight = hexColor(0x6a4a31);
constexpr Color windowFrame = hexColor(0xf3ead6);
constexpr Color glassWarm = hexColor(0xffe49a);
constexpr Color glassEdge = hexColor(0xeb9a48);
constexpr Color curtain = hexColor(0xa83c34);
constexpr Color brass = hexColor(0xe0b84c);

// Rows of overlapping clay tiles: each row shaded dark where the row above overlaps it.
void paintRoof(Canvas& canvas, const PixelRect& part)
{
    constexpr int tileWidth = 16;
    constexpr int rowHeight = 16;
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) {
            const int row = (y - part.y0) / rowHeight;
            // Odd rows move by half a tile. Ten pixels into row 1, shifted is 18, which is column
            // 1 with lx 2.5.
            const int shifted = x - part.x0 + (row % 2) * (tileWidth / 2);
            const int column = shifted / tileWidth;
            const float lx = static_cast<float>(shifted % tileWidth) + 0.5f;
            const float ly = static_cast<float>((y - part.y0) % rowHeight) + 0.5f;
            // The half tile at the right end of an odd row wraps to column 0 and matches the half
            // at the left end, so the rows repeat sideways. The part must be at least one tile
            // wide, or the modulo divides by zero.
            const uint32_t id = hashCell(column % (part.width() / tileWidth), row, seed + 1);
            // Rounded lower ends: the corners of each tile belong to the row below, in shadow.
            const float tipX = (lx - 0.5f * tileWidth) / (0.5f * tileWidth);
            // tipX runs from about -1 to 1 across the tile, so the end lies at 16 in the middle
            // and near 13 at the sides, which draws the curve.
            const float tileEnd = rowHeight - 3.0f * tipX * tipX;
            // Brightens from about 0.63 at the top of a row to 1.06 at its bottom.
            const float shade = 0.62f + 0.45f * ly / rowHeight;
            Color color = tileTones[id % 4] * (shade * (0.92f + 0.16f * tileNoise(texelCentre(x, part.x0, part.width()), texelCentre(y, part.y0, part.height()), 32, 16, seed + 2)));
            // Darkens the area beyond the curved end and the first pixel column, which forms the
            // gap between neighbouring tiles.
            if (ly > tileEnd || lx < 1.0f) color = color * 0.45f;
            canvas.at(x, y) = color * (0.95f + 0.08f * hashUnit(x, y, seed + 3));
        }
    }
}

void paintWall(Canvas& canvas, const PixelRect& part)
{
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) {
            const float u = texelCentre(x, part.x0, part.width());
            const float v = texelCentre(y, part.y0, part.height());
            const float clouds = tileFbm(u, v, 4, 4, 4, seed + 4);
            const float speck = hashUnit(x, y, seed + 5);
            canvas.at(x, y) = plaster * (0.88f + 0.16f * clouds + 0.05f * speck);
        }
    }
}

void paintWoodGrain(Canvas& canvas, const PixelRect& part, Color dark, Color light, bool vertical, uint32_t grainSeed)
{
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) {
            const float u = texelCentre(x, part.x0, part.width());
            const float v = texelCentre(y, part.y0, part.height());
            // Ten noise cells across the grain and one along it stretch the pattern into streaks
            // in the chosen direction.
            const float grain = vertical ? tileFbm(u, v, 10, 1, 3, grainSeed) : tileFbm(u, v, 1, 10, 3, grainSeed);
            // Turns the smooth noise into bands: a rise from 0 to 1 passes through about six
            // waves.
            const float rings = 0.5f + 0.5f * std::sin(grain * 40.0f);
            canvas.at(x, y) = mix(dark, light, 0.3f + 0.5f * rings * grain) * (0.95f + 0.08f * hashUnit(x, y, grainSeed));
        }
    }
}

// A plank door in its frame, with a small lit window and a brass knob on the right.
void paintDoor(Canvas& canvas, const PixelRect& part)
{
    // Timber covers the whole part first. The leaf painted over it leaves five pixels free at the
    // left, right and top, and that border is the frame; the bottom has none.
    paintWoodGrain(canvas, part, timberDark, timberLight, true, seed + 6);
    const int frame = 5;
    const PixelRect leaf{part.x0 + frame, part.y0 + frame, part.x1 - frame, part.y1};
    constexpr int plankWidth = 9;
    for (int y = leaf.y0; y < leaf.y1; ++y) {
        for (int x = leaf.x0; x < leaf.x1; ++x) {
            const int plank = (x - leaf.x0) / plankWidth;
            const float grain = tileFbm(texelCentre(x, part.x0, part.width()), texelCentre(y, part.y0, part.height()), 8, 2, 3, seed + 7);
            // The hash depends only on the plank number, so a plank keeps one of eight brightness
            // steps over its full height.
            Color color = doorPaint * (0.86f + 0.12f * static_cast<float>(hashCell(plank, 0, seed + 8) % 8) / 7.0f + 0.1f * grain);
            if ((x - leaf.x0) % plankWidth == 0) color = color * 0.55f;
            canvas.at(x, y) = color;
        }
    }
    // Braces across the planks.
    for (const float braceY : {0.42f, 0.82f}) {
        const float cy = static_cast<float>(part.y0) + braceY * static_cast<float>(part.height());
        // The shape functions return a signed distance, negative inside, so subtracting 3 makes a
        // band six pixels high.
        fillShape(canvas, leaf, [&](float, float py) { return std::fabs(py - cy) - 3.0f; }, doorPaint * 0.7f);
    }
    // A little window with four panes near the top.
    const float windowX = 0.5f * static_cast<float>(leaf.x0 + leaf.x1);
    const float windowY = static_cast<float>(leaf.y0) + 20.0f;
    // The glass drawn next is three pixels smaller on each side, which leaves this timber visible
    // as a frame.
    fillShape(canvas, leaf, [&](float px, float py) { return boxDistance(px, py, windowX, windowY, 13.0f, 11.0f, 2.0f); }, timberDark);
    fillShape(canvas, leaf, [&](float px, float py) { return boxDistance(px, py, windowX, windowY, 10.0f, 8.0f, 1.0f); }, glassWarm);
    fillShape(canvas, leaf,
              [&](float px, float py) { return std::min(std::fabs(px - windowX), std::fabs(py - windowY)) - 1.0f; }, timberDark);
    // Knob on the opening side.
    const float knobX = static_cast<float>(leaf.x1) - 8.0f;
    const float knobY = static_cast<float>(part.y0) + 0.6f * static_cast<float>(part.height());
    fillShape(canvas, leaf, [&](float px, float py) { return circleDistance(px, py, knobX, knobY, 4.0f); }, brass * 0.6f);
    // Shifted up and left over the darker disc, so the shade shows mostly at the lower right; the
    // small highlight moves further the same way.
    fillShape(canvas, leaf, [&](float px, float py) { return circleDistance(px, py, knobX - 0.7f, knobY - 0.7f, 3.0f); }, brass);
    fillShape(canvas, leaf, [&](float px, float py) { return circleDistance(px, py, knobX - 1.5f, knobY - 1.5f, 1.0f); }, grey(1.0f), 0.8f);
}

// A lit window: warm glass between curtains, a cross of glazing bars, a painted frame.
void paintWindow(Canvas& canvas, const PixelRect& part)
{
    const float cx = 0.5f * static_cast<float>(part.x0 + part.x1);
    const float cy = 0.5f * static_cast<float>(part.y0 + part.y1);
    // Taken from the width but used for both directions, so the part is expected to be square.
    const float half = 0.5f * static_cast<float>(part.width());
    fillRect(canvas, part, windowFrame * 0.8f);
    fillShape(canvas, part, [&](float px, float py) { return boxDistance(px, py, cx, cy, half - 1.0f, half - 1.0f, 2.0f); }, windowFrame);
    const float glassHalf = half - 7.0f;
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float inGlass = coverage(boxDistance(px, py, cx, cy, glassHalf, glassHalf));
            if (inGlass <= 0.0f) continue;
            // Reaches 1 at 1.3 times the glass half size, so corners are clamped to the full edge
            // colour, while the middle of a side gets 0.77, or 0.59 after squaring.
            const float glow = clamp01(std::hypot(px - cx, py - cy) / (1.3f * glassHalf));
            Color color = mix(glassWarm, glassEdge, glow * glow);
            // Curtains gathered at both sides, with folds.
            const float side = glassHalf - std::fabs(px - cx);
            if (side < 8.0f) color = curtain * (0.75f + 0.25f * std::sin(px * 1.6f)) * (0.85f + 0.15f * (py - cy) / glassHalf);
            canvas.blend(x, y, color, inGlass);
        }
    }
    // Glazing bars: a cross, cut to the glass.
    fillShape(canvas, part, [&](float px, float py) {
        // min joins the upright and the crossbar into one shape; the max below keeps only what
        // also lies within the glass.
        const float cross = std::min(std::fabs(px - cx), std::fabs(py - cy)) - 2.0f;
        return std::max(cross, boxDistance(px, py, cx, cy, glassHalf, glassHalf));
    }, windowFrame);
    // Sill.
    fillRect(canvas, {part.x0, part.y1 - 4, part.x1, part.y1}, windowFrame * 0.65f);
}

} // namespace

Canvas paintCottage()
{
    Canvas canvas(textureSize, textureSize);
    paintRoof(canvas, pixelRect(atlas::cottage::roof, textureSize, textureSize));
    paintWall(canvas, pixelRect(atlas::cottage::wall, textureSize, textureSize));
    paintDoor(canvas, pixelRect(atlas::cottage::door, textureSize, textureSize));
    paintWindow(canvas, pixelRect(atlas::cottage::window, textureSize, textureSize));
    paintWoodGrain(canvas, pixelRect(atlas::cottage::timber, textureSize, textureSize), timberDark, timberLight, false, seed + 9);
    return canvas;
}
