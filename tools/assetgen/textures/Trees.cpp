#include <algorithm>
#include <cmath>
#include <vector>

#include "Painters.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/Random.h"
#include "paint/Shapes.h"

namespace {

struct TreePalette {
    Color barkDark, barkLight;
    Color leafDark, leafMid, leafLight;
    bool needles;
    uint32_t seed;
};

TreePalette paletteOf(TreeLook look)
{
    switch (look) {
    case TreeLook::Broadleaf:
        return {hexColor(0x3b2a1e), hexColor(0x6e5440), hexColor(0x1f4a24), hexColor(0x2f6e32), hexColor(0x5c9a44), false, 0x7ee10001u};
    case TreeLook::Spring:
        return {hexColor(0x4a3526), hexColor(0x85694f), hexColor(0x2f6a2a), hexColor(0x4e9a3a), hexColor(0x9ccc5a), false, 0x7ee10002u};
    case TreeLook::Autumn:
        return {hexColor(0x3f2d22), hexColor(0x7a6049), hexColor(0x8a2e1a), hexColor(0xc8582a), hexColor(0xf0a43a), false, 0x7ee10003u};
    case TreeLook::Pine:
        return {hexColor(0x4a2f22), hexColor(0x8a5a3e), hexColor(0x16382e), hexColor(0x245a44), hexColor(0x4a8a5e), true, 0x7ee10004u};
    case TreeLook::Olive:
        break;
    }
    return {hexColor(0x4d3b2c), hexColor(0x8f7a5e), hexColor(0x3e5220), hexColor(0x6a7e30), hexColor(0xb4b85a), false, 0x7ee10005u};
}

// Furrows running up the trunk; u and v are local to the bark part, one tile per part width.
Color barkAt(const TreePalette& palette, float u, float v, int x, int y)
{
    const float furrows = tileFbm(u, v, 10, 1, 4, palette.seed + 1);
    const float ridge = 1.0f - std::fabs(2.0f * furrows - 1.0f);
    const float plates = tileNoise(u, v, 6, 10, palette.seed + 2);
    Color color = mix(palette.barkDark, palette.barkLight, smoothstep(0.5f, 0.95f, ridge) * (0.6f + 0.4f * plates));
    color = mix(color, palette.barkDark * 0.5f, smoothstep(0.3f, 0.1f, ridge));
    return color * (0.9f + 0.18f * hashUnit(x, y, palette.seed + 3));
}

// How much light reaches the foliage at (u, v): round clumps lit from above for leaves, drooping
// branch layers for needles.
float foliageLight(const TreePalette& palette, float u, float v)
{
    if (palette.needles) {
        const float layers = v * 5.0f + 0.35f * tileNoise(u, v, 4, 4, palette.seed + 4);
        const float inLayer = layers - std::floor(layers);
        return clamp01(0.9f - 0.9f * inLayer + 0.15f * (tileNoise(u, v, 8, 8, palette.seed + 5) - 0.5f));
    }
    const CellHit clump = tileCells(u, v, 4, palette.seed + 4, 0.8f);
    return clamp01(0.6f - 0.7f * clump.offsetY - 0.3f * clump.offsetX + 0.2f * (tileNoise(u, v, 8, 8, palette.seed + 5) - 0.5f));
}

struct Leaf {
    float x, y;      // centre, in pixels
    float angle;     // of the leaf's long axis
    float halfLength;
    float light;     // 0 in the shade, 1 in full light
};

// Distance from a pixel to a leaf: an ellipse for leaves, a thin stroke for needles.
float leafDistance(const Leaf& leaf, bool needle, float px, float py)
{
    const float c = std::cos(leaf.angle);
    const float s = std::sin(leaf.angle);
    const float along = (px - leaf.x) * c + (py - leaf.y) * s;
    const float across = -(px - leaf.x) * s + (py - leaf.y) * c;
    if (needle) return segmentDistance(along, across, -leaf.halfLength, 0.0f, leaf.halfLength, 0.0f) - 0.7f;
    const float halfWidth = 0.45f * leaf.halfLength;
    return (std::hypot(along / leaf.halfLength, across / halfWidth) - 1.0f) * halfWidth;
}

// Thousands of small leaves (or needles) over a dark base, the lit ones on top; leaves crossing an
// edge of the part come back on the other side, so the part tiles.
void paintFoliage(Canvas& canvas, const PixelRect& part, const TreePalette& palette)
{
    const float width = static_cast<float>(part.width());
    const float height = static_cast<float>(part.height());
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) canvas.at(x, y) = palette.leafDark * (0.45f + 0.1f * hashUnit(x, y, palette.seed + 6));
    }
    Random random(palette.seed + 7);
    const int count = palette.needles ? 5200 : 3600;
    std::vector<Leaf> leaves;
    leaves.reserve(count);
    for (int i = 0; i < count; ++i) {
        Leaf leaf{};
        leaf.x = random.range(0.0f, width);
        leaf.y = random.range(0.0f, height);
        // Needles hang down and outwards from their twigs, leaves point any way.
        leaf.angle = palette.needles ? (random.unit() < 0.5f ? 0.6f : 2.54f) + random.range(-0.3f, 0.3f) : random.range(0.0f, 3.14159265f);
        leaf.halfLength = palette.needles ? random.range(4.5f, 7.0f) : random.range(3.5f, 5.5f);
        leaf.light = clamp01(foliageLight(palette, leaf.x / width, leaf.y / width) + random.range(-0.15f, 0.15f));
        leaves.push_back(leaf);
    }
    std::stable_sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) { return a.light < b.light; });
    for (const Leaf& leaf : leaves) {
        Color color = mix(palette.leafDark, palette.leafMid, clamp01(leaf.light * 1.6f));
        color = mix(color, palette.leafLight, clamp01(2.0f * leaf.light - 1.0f));
        const float reach = leaf.halfLength + 2.0f;
        for (const float shiftY : {-height, 0.0f, height}) {
            for (const float shiftX : {-width, 0.0f, width}) {
                const float cx = static_cast<float>(part.x0) + leaf.x + shiftX;
                const float cy = static_cast<float>(part.y0) + leaf.y + shiftY;
                const PixelRect around{std::max(part.x0, static_cast<int>(cx - reach)), std::max(part.y0, static_cast<int>(cy - reach)),
                                       std::min(part.x1, static_cast<int>(cx + reach) + 1), std::min(part.y1, static_cast<int>(cy + reach) + 1)};
                if (around.width() <= 0 || around.height() <= 0) continue;
                Leaf placed = leaf;
                placed.x = cx;
                placed.y = cy;
                // A darker edge first, so overlapping leaves stay apart.
                fillShape(canvas, around, [&](float px, float py) { return leafDistance(placed, palette.needles, px, py) - 0.6f; },
                          color * 0.6f);
                fillShape(canvas, around, [&](float px, float py) { return leafDistance(placed, palette.needles, px, py); }, color);
            }
        }
    }
}

} // namespace

Canvas paintTree(TreeLook look)
{
    const TreePalette palette = paletteOf(look);
    Canvas canvas(textureSize, textureSize);
    const PixelRect bark = pixelRect(atlas::tree::bark, textureSize, textureSize);
    for (int y = bark.y0; y < bark.y1; ++y) {
        for (int x = bark.x0; x < bark.x1; ++x) {
            // Square features on the tall part: v counts in part widths.
            const float u = texelCentre(x, bark.x0, bark.width());
            const float v = texelCentre(y, bark.y0, bark.width());
            canvas.at(x, y) = barkAt(palette, u, v, x, y);
        }
    }
    paintFoliage(canvas, pixelRect(atlas::tree::leaves, textureSize, textureSize), palette);
    return canvas;
}
