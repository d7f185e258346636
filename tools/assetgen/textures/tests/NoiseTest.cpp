// Tiled textures must not show seams: every noise repeats at whole tiles and runs on smoothly
// across a tile edge.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "textures/paint/Noise.h"

namespace {

// One noise with its other arguments already bound, so that the tests can sample each kind through
// the same (u, v) call.
struct NoiseCase {
    std::string name;
    std::function<float(float, float)> sample;
};

std::vector<NoiseCase> noiseCases()
{
    return {
        {"square lattice", [](float u, float v) { return tileNoise(u, v, 4, 4, 11u); }},
        {"stretched lattice", [](float u, float v) { return tileNoise(u, v, 9, 2, 12u); }},
        {"octaves", [](float u, float v) { return tileFbm(u, v, 3, 5, 4, 13u); }},
        {"cell distance", [](float u, float v) { return tileCells(u, v, 6, 14u).nearest; }},
        {"cell border", [](float u, float v) {
             // The difference falls to 0 where two cells are equally near, so this case depends on
             // both distances being right across tile edges.
             const CellHit hit = tileCells(u, v, 5, 15u, 0.8f);
             return hit.secondNearest - hit.nearest;
         }},
    };
}

TEST(TileNoise, RepeatsAtWholeTiles)
{
    for (const NoiseCase& noise : noiseCases()) {
        SCOPED_TRACE(noise.name);
        for (float u = 0.03f; u < 1.0f; u += 0.137f) {
            for (float v = 0.05f; v < 1.0f; v += 0.151f) {
                const float value = noise.sample(u, v);
                // Adding a whole number can round u or v to a coarser float, so the values are
                // compared within a tolerance.
                EXPECT_NEAR(noise.sample(u + 1.0f, v), value, 1e-4f);
                EXPECT_NEAR(noise.sample(u, v + 1.0f), value, 1e-4f);
                // Going two tiles back makes u negative, where rounding towards zero instead of
                // down would pick the wrong lattice cell.
                EXPECT_NEAR(noise.sample(u - 2.0f, v + 3.0f), value, 1e-4f);
            }
        }
    }
}

TEST(TileNoise, RunsOnSmoothlyAcrossTileEdges)
{
    constexpr float step = 1e-4f;
    for (const NoiseCase& noise : noiseCases()) {
        SCOPED_TRACE(noise.name);
        for (float t = 0.02f; t < 1.0f; t += 0.09f) {
            // The two points lie only 0.0002 apart once the tile repeats, so the 0.01 tolerance
            // allows a slope of 50 per tile but no larger jump.
            EXPECT_NEAR(noise.sample(1.0f - step, t), noise.sample(step, t), 0.01f) << "across u at v " << t;
            EXPECT_NEAR(noise.sample(t, 1.0f - step), noise.sample(t, step), 0.01f) << "across v at u " << t;
        }
    }
}

TEST(TileNoise, StaysBetweenZeroAndOne)
{
    for (float u = 0.0f; u < 1.0f; u += 0.013f) {
        for (float v = 0.0f; v < 1.0f; v += 0.017f) {
            const float plain = tileNoise(u, v, 8, 8, 3u);
            const float octaves = tileFbm(u, v, 4, 4, 5, 3u);
            EXPECT_GE(plain, 0.0f);
            EXPECT_LE(plain, 1.0f);
            EXPECT_GE(octaves, 0.0f);
            EXPECT_LE(octaves, 1.0f);
        }
    }
}

} // namespace
