/*
 * Computes noise directly from coordinates and a seed, with no stored tables of random values.
 * Lattice cells are hashed by their wrapped indices, while distances use the unwrapped position;
 * together these make the pattern continue across tile edges. tileNoise blends four corner
 * gradients, tileFbm sums it at several scales, and tileCells searches for nearby feature points.
 * Cell counts must be positive, as they are used as divisors.
 */
#include "Noise.h"

#include <cmath>

#include "Random.h"

namespace {

int wrap(int value, int size) { return ((value % size) + size) % size; }

// Runs from 0 to 1 with zero first and second derivatives at both ends, so no creases show along
// the lattice lines.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Gradient of a lattice corner, one of eight directions, dotted with the offset to the sample.
float cornerDot(int x, int y, uint32_t seed, float dx, float dy)
{
    constexpr float d = 0.70710678f;
    static constexpr float directions[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    const float* g = directions[hashCell(x, y, seed) & 7u];
    return g[0] * dx + g[1] * dy;
}

} // namespace

float tileNoise(float u, float v, int cellsX, int cellsY, uint32_t seed)
{
    const float x = u * static_cast<float>(cellsX);
    const float y = v * static_cast<float>(cellsY);
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // With 4 cells and u = 0.9, x is 3.6: the left corner is 3, the right one wraps to 0 and tx is
    // 0.6. The last cell thus ends on the same gradients the first begins with.
    const int x0 = wrap(static_cast<int>(fx), cellsX);
    const int y0 = wrap(static_cast<int>(fy), cellsY);
    const int x1 = wrap(x0 + 1, cellsX);
    const int y1 = wrap(y0 + 1, cellsY);
    const float tx = x - fx;
    const float ty = y - fy;
    const float a = cornerDot(x0, y0, seed, tx, ty);
    const float b = cornerDot(x1, y0, seed, tx - 1.0f, ty);
    const float c = cornerDot(x0, y1, seed, tx, ty - 1.0f);
    const float d = cornerDot(x1, y1, seed, tx - 1.0f, ty - 1.0f);
    const float sx = fade(tx);
    const float top = a + (b - a) * sx;
    const float bottom = c + (d - c) * sx;
    const float value = top + (bottom - top) * fade(ty);
    // With unit gradients the blend stays within about 0.7071 either way, so 1.4142 stretches it
    // to -1 to 1; the limits catch rounding.
    return 0.5f + 0.5f * std::fmax(-1.0f, std::fmin(1.0f, value * 1.4142f));
}

float tileFbm(float u, float v, int cellsX, int cellsY, int octaves, uint32_t seed)
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        // Doubling whole cell counts keeps every octave tileable, and a different seed per octave
        // stops their patterns from lining up.
        sum += weight * tileNoise(u, v, cellsX << octave, cellsY << octave, seed + static_cast<uint32_t>(octave) * 977u);
        total += weight;
        weight *= 0.5f;
    }
    // Four octaves weigh 1 + 0.5 + 0.25 + 0.125 = 1.875 in total. At least one octave is needed,
    // or this divides zero by zero.
    return sum / total;
}

CellHit tileCells(float u, float v, int cells, uint32_t seed, float jitter)
{
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    CellHit hit{1e9f, 1e9f, 0u, 0.0f, 0.0f};
    // Looks two cells out because, at full jitter, the point in the sample's own cell can be up to
    // 1.41 away while one two cells over can be little more than 1 away.
    for (int j = -2; j <= 2; ++j) {
        for (int i = -2; i <= 2; ++i) {
            const int wx = wrap(cx + i, cells);
            const int wy = wrap(cy + j, cells);
            // The hash takes the wrapped cell but the position the unwrapped one, so a point
            // beyond the tile's edge is its repeated copy at the right distance.
            const float px = static_cast<float>(cx + i) + 0.5f + jitter * (hashUnit(wx, wy, seed) - 0.5f);
            const float py = static_cast<float>(cy + j) + 0.5f + jitter * (hashUnit(wx, wy, seed ^ 0x5bd1e995u) - 0.5f);
            const float dx = x - px;
            const float dy = y - py;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance < hit.nearest) {
                // The old nearest must move down before hit is overwritten, or the second distance
                // would be lost.
                hit.secondNearest = hit.nearest;
                hit = {distance, hit.secondNearest, hashCell(wx, wy, seed ^ 0x27d4eb2fu), dx, dy};
            } else if (distance < hit.secondNearest) {
                hit.secondNearest = distance;
            }
        }
    }
    return hit;
}
