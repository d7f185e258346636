
/*
 * Paints stone by splitting the picture into irregular cells and giving each one a flat brightness
 * over a shared mottled colour. Cracks follow the cell borders, and the growth is mixed in last,
 * so it covers facets and cracks alike.
 */
#include "Painters.h"
#include "paint/Shapes.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/Random.h"

namespace {

constexpr uint32_t seed = 0x40c4e001u;
constexpr Color stoneDark = hexColor(0x6f6a63);
constexpr Color stoneLight = hexColor(0xa39b8e);
constexpr Color crack = hexColor(0x3a3632);
constexpr Color lichen = hexColor(0x8d9a4c);
constexpr Color moss = hexColor(0x5d7a36);

} // namespace

// Flat facets of different brightness (the low-poly look), hairline cracks between some of them,
// lichen and moss in patches.
Canvas paintRock()
{
    Canvas canvas(textureSize, textureSize);
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            const float u = texelCentre(x, 0, textureSize);
            const float v = texelCentre(y, 0, textureSize);
            const CellHit facet = tileCells(u, v, 6, seed + 1, 0.9f);
            // Constant within a cell, from 0.8 to 1.1, which is what makes the facet look flat.
            const float facetShade = 0.8f + 0.3f * static_cast<float>(facet.id % 32) / 31.0f;
            const float mottle = tileFbm(u, v, 8, 8, 4, seed + 2);
            Color color = mix(stoneDark, stoneLight, smoothstep(0.3f, 0.75f, mottle)) * facetShade;
            color = color * (0.92f + 0.14f * hashUnit(x, y, seed + 3));

            const float border = facet.secondNearest - facet.nearest;
            // The id belongs to the nearest cell, so each side of a border decides for itself and
            // a crack may darken only one side.
            const bool cracked = ((facet.id >> 6) % 3) != 0;
            if (cracked) color = mix(crack, color, smoothstep(0.0f, 0.05f, border));

            const float growth = tileFbm(u, v, 5, 5, 3, seed + 4);
            // Halving the coordinates makes specks two texels wide.
            const float speckle = hashUnit(x / 2, y / 2, seed + 5);
            const float lichenCover = smoothstep(0.6f, 0.68f, growth) * (speckle > 0.35f ? 1.0f : 0.4f);
            color = mix(color, mix(moss, lichen, speckle), 0.85f * lichenCover);
            canvas.at(x, y) = color;
        }
    }
    return canvas;
}
