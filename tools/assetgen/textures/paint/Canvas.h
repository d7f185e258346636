#pragma once
// An RGB picture being painted, rows top to bottom, values 0-1.
#include <vector>

#include "Color.h"
#include "DdsWriter.h"
#include "FloatGrid.h"

class Canvas {
public:
    Canvas(int width, int height, Color fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Color& at(int x, int y) { return pixels_[index(x, y)]; }
    const Color& at(int x, int y) const { return pixels_[index(x, y)]; }
    // Lays `colour` over the pixel with the given opacity (0 keeps it, 1 replaces it); pixels
    // outside the canvas are ignored.
    void blend(int x, int y, Color color, float opacity);
    // Upside down: for surfaces whose texture coordinates put v = 1 at the top.
    void flipRows();
    // Clamped to 0-1, rounded to bytes, alpha 255.
    RgbaImage toRgba() const;

private:
    int index(int x, int y) const { return y * width_ + x; }

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

// A data map: each value (0-1) in all three channels.
Canvas greyscale(const FloatGrid& values);

// Lays `colour` over the canvas wherever `mask` (0-1) covers it, the mask's origin at (dx, dy).
void paintMask(Canvas& canvas, const FloatGrid& mask, Color color, float opacity = 1.0f, int dx = 0, int dy = 0);
