#pragma once
// SplitMix64: the same numbers on every platform and compiler (the std:: distributions are not).
#include <cstdint>

class DeterministicRandom {
public:
    explicit DeterministicRandom(uint64_t seed) : state(seed) {}

    // Uniform in [lowest, highest).
    float uniform(float lowest, float highest)
    {
        const float unit = static_cast<float>(nextBits() >> 40) * (1.0f / 16777216.0f);
        return lowest + (highest - lowest) * unit;
    }

private:
    uint64_t nextBits()
    {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t state;
};
