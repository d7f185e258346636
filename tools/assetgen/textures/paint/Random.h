#pragma once
// Deterministic pseudo-random numbers with fixed seeds: the same sequence on every run, with no
// dependence on the standard library's distributions.
#include <cstdint>

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next();
    float unit();                    // [0, 1)
    float range(float low, float high);
    int below(int count);            // [0, count)

private:
    uint64_t state_;
};

// A well-mixed value per lattice cell, and the same as a float in [0, 1).
uint32_t hashCell(int x, int y, uint32_t seed);
float hashUnit(int x, int y, uint32_t seed);
