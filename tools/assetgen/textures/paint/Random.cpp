/*
 * Offers two sources of randomness: a sequence that advances its state with each draw, so the
 * order of calls matters, and a stateless hash that depends on cell and seed alone.
 */
#include "Random.h"

uint64_t Random::next()
{
    // splitmix64
    state_ += 0x9e3779b97f4a7c15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
float Random::unit() { return static_cast<float>(next() >> 40) / 16777216.0f; }

float Random::range(float low, float high) { return low + (high - low) * unit(); }

// count must be positive; zero would divide by zero.
int Random::below(int count) { return static_cast<int>(next() % static_cast<uint64_t>(count)); }

uint32_t hashCell(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float hashUnit(int x, int y, uint32_t seed) { return static_cast<float>(hashCell(x, y, seed) >> 8) / 16777216.0f; }
