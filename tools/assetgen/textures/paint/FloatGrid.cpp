/*
 * Holds the grid's two ways of reading past an edge, repeating and clamping, and a blur built on
 * the clamped one.
 */
#include "FloatGrid.h"

#include <algorithm>

namespace {
// The remainder of a negative number is negative in C++, hence the second step: for -1 and size 4
// it goes -1, 3, 3.
int wrap(int value, int size) { return ((value % size) + size) % size; }
} // namespace

FloatGrid::FloatGrid(int width, int height, float fill)
    : width_(width), height_(height), values_(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
{
}

float FloatGrid::wrapped(int x, int y) const { return at(wrap(x, width_), wrap(y, height_)); }

float FloatGrid::clamped(int x, int y) const
{
    return at(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

FloatGrid boxBlur(const FloatGrid& grid, int radius)
{
    // Two passes, rows then columns: the box filter is separable.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    // The first pass writes to a grid of its own, since later cells still need the unblurred
    // neighbours. Each cell then costs 2 (2 radius + 1) reads instead of the square; radius 0
    // gives a plain copy.
    FloatGrid rows(grid.width(), grid.height());
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) sum += grid.clamped(x + k, y);
            rows.at(x, y) = sum * scale;
        }
    }
    FloatGrid result(grid.width(), grid.height());
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) sum += rows.clamped(x, y + k);
            result.at(x, y) = sum * scale;
        }
    }
    return result;
}
