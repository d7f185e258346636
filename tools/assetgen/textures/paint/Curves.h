#pragma once
#include <algorithm>

inline float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// 0 below edge0, 1 above edge1, a smooth S-curve between.
inline float smoothstep(float edge0, float edge1, float value)
{
    const float t = clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

inline float mix(float a, float b, float t) { return a + (b - a) * t; }
