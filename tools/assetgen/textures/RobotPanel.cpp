/*
 * Paints a grid of square metal plates, each with the same disc, rim and rivets but its own
 * brightness. Every texel is reduced to a position relative to its plate's centre, and the details
 * are layered from that position: base metal, disc, rim, rivets, then the seams on top. The
 * brushing noise runs across the whole picture, so the plates are not exact copies.
 */
#include <cmath>

#include "Painters.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/Random.h"
#include "paint/Shapes.h"

namespace {

constexpr uint32_t seed = 0x40b07001u;
// Has to divide textureSize evenly, or the last row and column of plates would be cut off; 256 /
// 64 gives four each way.
constexpr int panelSize = 64;
constexpr float discRadius = 23.0f;
constexpr int rivetCount = 8;

constexpr Color aluminium = hexColor(0xb8c1cc);
constexpr Color discTone = hexColor(0xa3aebb);
constexpr Color seam = hexColor(0x59616b);

} // namespace

// Brushed aluminium plates, each carrying a round panel with a raised rim and a ring of rivets.
Canvas paintRobotPanel()
{
    Canvas canvas(textureSize, textureSize);
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            const float u = texelCentre(x, 0, textureSize);
            const float v = texelCentre(y, 0, textureSize);
            const float brushed = tileNoise(u, v, 3, 128, seed + 1);
            const uint32_t plate = hashCell(x / panelSize, y / panelSize, seed + 2);
            Color color = aluminium * (0.94f + 0.08f * static_cast<float>(plate % 8) / 7.0f + 0.08f * (brushed - 0.5f));

            const float px = static_cast<float>(x % panelSize) + 0.5f - 0.5f * panelSize;
            const float py = static_cast<float>(y % panelSize) + 0.5f - 0.5f * panelSize;
            const float radius = std::hypot(px, py);
            // Circular brushing inside the disc.
            const float swirl = tileNoise(radius / 32.0f, 0.5f, 24, 1, seed + 3);
            color = mix(color, discTone * (0.95f + 0.1f * swirl), coverage(radius - discRadius));
            // The rim catches light on its upper left, falls into shadow on its lower right.
            const float rim = coverage(std::fabs(radius - discRadius) - 1.8f);
            // 1 at the rim's upper left, -1 at its lower right, 0 on the diagonal between them.
            // For px = py = -10 it is 20 / (1.414 * 14.14) = 1.
            const float facing = radius > 0.0f ? -(px + py) / (1.41421356f * radius) : 0.0f;
            color = mix(color, aluminium * (1.0f + 0.25f * facing), rim);

            for (int k = 0; k < rivetCount; ++k) {
                // The half step keeps rivets off the plate's axes: 29.5 from the centre at 22.5
                // degrees reaches about 27.3 along an axis, which leaves room before the seam.
                const float angle = 6.2831853f * (static_cast<float>(k) + 0.5f) / rivetCount;
                const float rx = px - (discRadius + 6.5f) * std::cos(angle);
                const float ry = py - (discRadius + 6.5f) * std::sin(angle);
                const float rivet = std::hypot(rx, ry);
                if (rivet < 2.6f) {
                    const float lit = 1.0f - 0.25f * (rx + ry);
                    color = mix(color, aluminium * (0.9f + 0.2f * lit), coverage(rivet - 2.0f));
                }
            }
            const int sx = x % panelSize;
            const int sy = y % panelSize;
            if (sx == 0 || sy == 0) color = seam;
            // A lighter line next to the dark seam makes the plate's edge look bevelled.
            if (sx == 1 || sy == 1) color = color * 1.12f;
            canvas.at(x, y) = color;
        }
    }
    return canvas;
}
