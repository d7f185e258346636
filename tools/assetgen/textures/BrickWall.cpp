
#include "Painters.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/NormalMap.h"
#include "paint/Random.h"
#include "paint/Shapes.h"

namespace {

constexpr int brickWidth = 32;
constexpr int courseHeight = 16;
constexpr float mortarHalfGap = 1.5f;
constexpr uint32_t seed = 0xb41c0001u;

constexpr Color brickTones[] = {hexColor(0xa9482d), hexColor(0x8f3a26), hexColor(0xbd5d36), hexColor(0x9a4a33),
                                hexColor(0x7d3222)};
constexpr Color mortar = hexColor(0xb7ab98);

struct BrickSample {
    float distance; // to the brick's edge, negative inside
    uint32_t id;
};

// Running bond: every other course shifted by half a brick. The pattern repeats across the picture.
BrickSample brickAt(int x, int y)
{
    const int course = y / courseHeight;
    const int shifted = x + (course % 2) * (brickWidth / 2);
    const int column = (shifted / brickWidth) % (textureSize / brickWidth);
    const float localX = static_cast<float>(shifted % brickWidth) + 0.5f;
    const float localY = static_cast<float>(y % courseHeight) + 0.5f;
    const float distance = boxDistance(localX, localY, 0.5f * brickWidth, 0.5f * courseHeight, 0.5f * brickWidth - mortarHalfGap,
                                       0.5f * courseHeight - mortarHalfGap, 2.0f);
    return {distance, hashCell(column, course, seed)};
}

} // namespace

BrickWallMaps paintBrickWall()
{
    Canvas color(textureSize, textureSize);
    Canvas specular(textureSize, textureSize);
    FloatGrid height(textureSize, textureSize);
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            const float u = texelCentre(x, 0, textureSize);
            const float v = texelCentre(y, 0, textureSize);
            const BrickSample brick = brickAt(x, y);
            // Worn edges: the brick outline wanders a little.
            const float edge = brick.distance + 1.4f * (tileNoise(u, v, 48, 48, seed + 1) - 0.5f);
            const float inside = smoothstep(0.6f, -1.6f, edge);
            const float grain = tileFbm(u, v, 32, 32, 3, seed + 2);
            const float speck = hashUnit(x, y, seed + 3);

            const Color tone = brickTones[brick.id % 5];
            const float brightness = 0.9f + 0.2f * static_cast<float>((brick.id >> 8) % 64) / 63.0f;
            Color brickColor = tone * (brightness * (0.86f + 0.28f * grain));
            if (speck > 0.93f) brickColor = brickColor * 0.78f;
            const Color mortarColor = mortar * (0.84f + 0.22f * grain + 0.08f * (speck - 0.5f));
            // Damp creeps up from the foot of the wall (the picture is painted upright).
            const float damp = 0.82f + 0.18f * smoothstep(1.0f, 0.72f, v);
            color.at(x, y) = mix(mortarColor, brickColor, inside) * damp;

            specular.at(x, y) = grey(mix(0.05f, 0.22f + 0.14f * grain, inside));
            height.at(x, y) = 0.15f + 0.1f * grain + inside * (0.85f + 0.15f * grain) - (speck > 0.93f ? 0.15f : 0.0f);
        }
    }
    Canvas normal = normalMapFromHeight(height, 2.2f);
    // The wall quad puts v = 1 on its top edge and the game samples rows top-first, so the files
    // hold the upright pictures upside down.
    color.flipRows();
    specular.flipRows();
    normal.flipRows();
    return {std::move(color), std::move(specular), std::move(normal)};
}
