/*
 * Per-channel colour arithmetic, usable at compile time. Nothing here clamps, so sums and scaled
 * colours may leave 0-1 until they are converted to bytes.
 */
#pragma once
// A colour as the bytes it will become, scaled to 0-1 (the files hold sRGB-encoded values).
#include <cstdint>

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

constexpr Color hexColor(uint32_t rgb)
{
    // 0xf28a22 splits into 242, 138 and 34, giving about 0.949, 0.541 and 0.133.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f};
}

constexpr Color grey(float value) { return {value, value, value}; }

constexpr Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
constexpr Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
constexpr Color operator*(Color a, float s) { return {a.r * s, a.g * s, a.b * s}; }
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

// A t outside 0-1 extrapolates past a or b, so callers limit it themselves where that matters.
constexpr Color mix(Color a, Color b, float t) { return a + (b - a) * t; }
