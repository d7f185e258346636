#include <cmath>

#include "Painters.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/NormalMap.h"
#include "paint/Random.h"
#include "paint/Shapes.h"

namespace {

constexpr uint32_t seed = 0x0f0a0001u;
constexpr int plateSize = 32;
constexpr int rivetSpacing = 8;

// Riveted plates; the metallic values double as the saucer's greys.
void paintHull(FloatGrid& metallic, FloatGrid& height, const PixelRect& part)
{
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) {
            const int lx = x - part.x0;
            const int ly = y - part.y0;
            const uint32_t plate = hashCell(lx / plateSize, ly / plateSize, seed + 1);
            const float px = static_cast<float>(lx % plateSize) + 0.5f;
            const float py = static_cast<float>(ly % plateSize) + 0.5f;
            const float edge = -boxDistance(px, py, 0.5f * plateSize, 0.5f * plateSize, 0.5f * plateSize - 1.0f,
                                            0.5f * plateSize - 1.0f, 3.0f);
            const float u = texelCentre(x, part.x0, part.width());
            const float v = texelCentre(y, part.y0, part.height());
            const float brushed = tileNoise(u, v, 4, 64, seed + 2);
            float value = 0.74f + 0.14f * static_cast<float>(plate % 16) / 15.0f + 0.06f * (brushed - 0.5f);
            float surface = 0.6f + 0.3f * smoothstep(0.0f, 5.0f, edge);
            if (edge < 1.0f) {
                value = 0.35f;
                surface = 0.2f;
            }
            // A row of rivets just inside each plate's border.
            const float rx = std::fmod(px, static_cast<float>(rivetSpacing)) - 0.5f * rivetSpacing;
            const float ry = std::fmod(py, static_cast<float>(rivetSpacing)) - 0.5f * rivetSpacing;
            const bool nearBorder = edge > 2.0f && edge < 6.0f;
            const float rivet = std::hypot(rx, ry);
            if (nearBorder && rivet < 1.8f) {
                value = 0.97f;
                surface += 0.35f * std::sqrt(1.0f - rivet * rivet / 3.24f);
            }
            metallic.at(x, y) = value;
            height.at(x, y) = surface;
        }
    }
}

// Glass: darker, with a soft reflected highlight band.
void paintDome(FloatGrid& metallic, FloatGrid& height, const PixelRect& part)
{
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) {
            const float v = texelCentre(y, part.y0, part.height());
            const float band = smoothstep(0.12f, 0.0f, std::fabs(v - 0.3f));
            metallic.at(x, y) = 0.34f - 0.16f * v + 0.45f * band;
            height.at(x, y) = 0.5f;
        }
    }
}

} // namespace

SaucerMaps paintSaucer()
{
    FloatGrid metallic(textureSize, textureSize);
    FloatGrid height(textureSize, textureSize);
    paintHull(metallic, height, pixelRect(atlas::saucer::hull, textureSize, textureSize));
    paintDome(metallic, height, pixelRect(atlas::saucer::dome, textureSize, textureSize));
    return {greyscale(metallic), normalMapFromHeight(height, 2.5f)};
}
