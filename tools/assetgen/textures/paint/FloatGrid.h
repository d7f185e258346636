#pragma once
// A grid of floats: height fields, masks, text coverage.
#include <vector>

class FloatGrid {
public:
    FloatGrid(int width, int height, float fill = 0.0f);

    int width() const { return width_; }
    int height() const { return height_; }
    float& at(int x, int y) { return values_[index(x, y)]; }
    float at(int x, int y) const { return values_[index(x, y)]; }
    // Reads across the edges as if the grid repeated.
    float wrapped(int x, int y) const;
    // Reads across the edges as if the border texels went on.
    float clamped(int x, int y) const;

private:
    int index(int x, int y) const { return y * width_ + x; }

    int width_;
    int height_;
    std::vector<float> values_;
};

// Mean over the (2 radius + 1)^2 box around each cell, borders clamped.
FloatGrid boxBlur(const FloatGrid& grid, int radius);
