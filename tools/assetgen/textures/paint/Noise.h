#pragma once
// Noise over texture coordinates that repeats at every whole tile (u, v in 0-1 is one tile), so
// repeated textures show no seams. `cellsX` and `cellsY` set the lattice per tile (the feature size).
#include <cstdint>

// Smooth gradient noise, 0-1 (mostly 0.15-0.85).
float tileNoise(float u, float v, int cellsX, int cellsY, uint32_t seed);
// Octaves of tileNoise, each with twice the cells and half the weight, normalised to 0-1.
float tileFbm(float u, float v, int cellsX, int cellsY, int octaves, uint32_t seed);

// Cellular noise: one jittered feature point per cell of a cells x cells lattice.
struct CellHit {
    float nearest;       // distance to the nearest point, in cell widths
    float secondNearest; // distance to the next one (secondNearest - nearest is small near borders)
    uint32_t id;         // a random value of the nearest point's cell
    float offsetX;       // from the nearest point to the sample, in cell widths
    float offsetY;
};
CellHit tileCells(float u, float v, int cells, uint32_t seed, float jitter = 1.0f);
