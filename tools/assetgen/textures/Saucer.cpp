#include <cmath>

#include "Painters.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/NormalMap.h"
#include "paint/Random.h"
#include "paint/Shapes.h"

namespace {

constexpr uint32_t seed = 0x0f0a0001u;
constexpr float pi = 3.14159265f;

// Rings of plates from the middle out: outer edge (in hull radii) and plates per ring.
struct PlateRing {
    float outer;
    int plates;
};
constexpr PlateRing rings[] = {{0.24f, 6}, {0.45f, 12}, {0.64f, 18}, {0.82f, 24}, {1.0f, 30}};
constexpr float seamWidth = 1.2f;    // pixels
constexpr float rivetRadius = 1.7f;  // pixels
constexpr float rivetInset = 4.5f;   // from a ring's outer edge, pixels

struct HullTexel {
    float metallic;
    float height;
};

// One texel of the hull seen from above; r in hull radii, angle about the centre, pixelsPerRadius
// the hull's radius in pixels.
HullTexel hullAt(float r, float angle, float pixelsPerRadius)
{
    int ring = 0;
    while (ring < 4 && r > rings[ring].outer) ++ring;
    const float inner = ring == 0 ? 0.0f : rings[ring - 1].outer;
    const float outer = rings[ring].outer;
    const int plates = rings[ring].plates;
    const float turn = (angle / (2.0f * pi) + 0.5f) * static_cast<float>(plates);
    // The middle ring is one plate.
    const int plate = ring == 0 ? 0 : static_cast<int>(std::floor(turn)) % plates;
    // Distances in pixels to the plate's borders: along the radius and around the ring.
    const float toRing = std::min(r - inner, outer - r) * pixelsPerRadius;
    const float toSeam = std::min(turn - std::floor(turn), std::ceil(turn) - turn) * 2.0f * pi * r * pixelsPerRadius / static_cast<float>(plates);
    const float edge = std::min(toRing, ring == 0 ? 1e9f : toSeam);

    const float brushed = tileNoise(0.5f + 0.5f * r * std::cos(angle), 0.5f + 0.5f * r * std::sin(angle), 64, 64, seed + 1);
    HullTexel texel{0.74f + 0.14f * static_cast<float>(hashCell(ring, plate, seed + 2) % 16) / 15.0f + 0.05f * (brushed - 0.5f),
                    0.6f + 0.3f * smoothstep(0.0f, 5.0f, edge)};
    if (edge < seamWidth) texel = {0.35f, 0.2f};
    // Rivets in a row just inside each ring's outer edge.
    const float rivetCircle = outer * pixelsPerRadius - rivetInset;
    const float spacing = 2.0f * pi * rivetCircle / std::floor(2.0f * pi * rivetCircle / 9.0f);
    const float along = (angle + pi) * rivetCircle;
    const float dx = along - spacing * std::round(along / spacing);
    const float dy = r * pixelsPerRadius - rivetCircle;
    const float rivet = std::hypot(dx, dy);
    if (rivet < rivetRadius) texel = {0.97f, texel.height + 0.35f * std::sqrt(1.0f - rivet * rivet / (rivetRadius * rivetRadius))};
    return texel;
}

// The angle of (dx, dy) about the centre, the same float under every C library. Float atan2 differs
// in its last bit between them (glibc's is correctly rounded from 2.41 on; 2.36's differs in one hull
// texel of six), and a last bit can tip a texel of the maps over a rounding step. The double atan2 of
// every hull texel lies over 20000 of its ulps from a float rounding boundary, so rounding it once
// gives the correctly rounded float whichever library computed it.
float angleOf(float dx, float dy)
{
    return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
}

} // namespace

// The metallic values double as the saucer's greys: bright plates, dark seams, glass darker still.
SaucerMaps paintSaucer()
{
    FloatGrid metallic(textureSize, textureSize, 0.8f);
    FloatGrid height(textureSize, textureSize, 0.6f);
    const float centreX = atlas::saucer::hullCentreU * textureSize;
    const float centreY = (1.0f - atlas::saucer::hullCentreV) * textureSize;
    const float pixelsPerRadius = 0.5f * textureSize;
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centreX;
            const float dy = static_cast<float>(y) + 0.5f - centreY;
            const float r = std::hypot(dx, dy) / pixelsPerRadius;
            if (r > 1.0f) continue;
            const HullTexel texel = hullAt(r, angleOf(dx, dy), pixelsPerRadius);
            metallic.at(x, y) = texel.metallic;
            height.at(x, y) = texel.height;
        }
    }
    const PixelRect glass = pixelRect(atlas::saucer::glass, textureSize, textureSize);
    for (int y = glass.y0; y < glass.y1; ++y) {
        for (int x = glass.x0; x < glass.x1; ++x) {
            const float v = texelCentre(y, glass.y0, glass.height());
            metallic.at(x, y) = 0.42f - 0.14f * v + 0.35f * smoothstep(0.2f, 0.0f, std::fabs(v - 0.3f));
            height.at(x, y) = 0.6f;
        }
    }
    return {greyscale(metallic), normalMapFromHeight(height, 2.5f)};
}
