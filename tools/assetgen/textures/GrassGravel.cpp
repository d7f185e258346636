/*
 * Paints the ground's colour, normal and height maps in one pass. Each texel is sampled once as
 * grass and once as gravel, both giving a colour and a height. A noise-driven share then mixes the
 * two pairs with the same weight, so the relief changes exactly where the colour does. The normal
 * map is derived from the height grid and so has to wait until the loop has filled it.
 */
#include <cmath>

#include "Painters.h"
#include "paint/Shapes.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/NormalMap.h"
#include "paint/Random.h"

namespace {

// Each noise layer adds its own offset to the seed; two layers sharing an offset could show the
// same pattern.
constexpr uint32_t seed = 0x9a55e001u;
constexpr int pebblesPerTile = 26;

constexpr Color grassDark = hexColor(0x35592a);
constexpr Color grassMid = hexColor(0x4f7a32);
constexpr Color grassLight = hexColor(0x7c9c44);
constexpr Color soil = hexColor(0x76634a);
constexpr Color pebbleTones[] = {hexColor(0x9d978b), hexColor(0x827b70), hexColor(0xb3a88f), hexColor(0x8d8377),
                                 hexColor(0xa59c8e), hexColor(0x746d66)};

struct GroundSample {
    Color color;
    float height;
};

GroundSample grassAt(int x, int y, float u, float v)
{
    const float patches = tileFbm(u, v, 4, 4, 3, seed + 1);
    // Blades: short strokes, mostly upright in the picture.
    const float blades = tileNoise(u, v, 96, 28, seed + 2);
    // Hashed from the texel's position instead of u and v, which gives grain one texel wide.
    const float fine = hashUnit(x, y, seed + 3);
    Color color = mix(grassDark, grassMid, smoothstep(0.3f, 0.7f, patches));
    color = mix(color, grassLight, 0.55f * smoothstep(0.55f, 0.85f, blades));
    color = color * (0.88f + 0.2f * fine);
    return {color, 0.35f + 0.35f * blades + 0.08f * fine};
}

GroundSample gravelAt(float u, float v)
{
    const CellHit cell = tileCells(u, v, pebblesPerTile, seed + 4, 0.85f);
    // Rounded pebbles: inside a circle around the cell's point and clear of the neighbours.
    const float size = 0.52f + 0.14f * static_cast<float>((cell.id >> 11) % 8) / 7.0f;
    // The second factor falls to zero where the two nearest points are equally far away, so soil
    // shows between touching pebbles.
    const float pebble = smoothstep(size, size - 0.1f, cell.nearest) * smoothstep(0.0f, 0.08f, cell.secondNearest - cell.nearest);
    // Lit from the top left of the picture: brighter on that side of each pebble.
    const float light = 1.0f - 0.35f * (cell.offsetX + cell.offsetY);
    // Tone, brightness and size read different parts of the id, so a pebble's colour does not give
    // away its size.
    const Color tone = pebbleTones[cell.id % 6] * (0.9f + 0.1f * static_cast<float>((cell.id >> 5) % 8) / 7.0f);
    const Color color = mix(soil * 0.8f, tone * light, pebble);
    // The clamp keeps the root's argument from going negative outside the pebble. With size 0.6
    // and a distance of 0.3 the dome is sqrt(1 - 0.25), about 0.87.
    const float dome = std::sqrt(clamp01(1.0f - cell.nearest * cell.nearest / (size * size)));
    return {color, 0.1f + pebble * (0.55f + 0.45f * dome)};
}

} // namespace

GroundMaps paintGrassGravel()
{
    Canvas color(textureSize, textureSize);
    FloatGrid height(textureSize, textureSize);
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            const float u = texelCentre(x, 0, textureSize);
            const float v = texelCentre(y, 0, textureSize);
            const GroundSample grass = grassAt(x, y, u, v);
            const GroundSample gravel = gravelAt(u, v);
            // Winding gravel paths through the grass, their edges broken up by tufts.
            const float paths = tileFbm(u, v, 3, 3, 4, seed + 5) + 0.12f * (tileNoise(u, v, 40, 40, seed + 6) - 0.5f);
            // Up to 0.5 is pure grass and from 0.56 pure gravel; 0.53 mixes them half and half.
            const float gravelShare = smoothstep(0.5f, 0.56f, paths);
            color.at(x, y) = mix(grass.color, gravel.color, gravelShare);
            height.at(x, y) = mix(grass.height, gravel.height, gravelShare);
        }
    }
    Canvas normal = normalMapFromHeight(height, 2.5f);
    return {std::move(color), std::move(normal), greyscale(height)};
}
