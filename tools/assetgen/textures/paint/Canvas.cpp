/*
 * Keeps a picture as rows of float colours in one vector and turns it into bytes only in toRgba,
 * so painting steps can pile up without rounding losses. Masks and data maps come in as FloatGrid
 * values and go through the same pixels.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
{
}

void Canvas::blend(int x, int y, Color color, float opacity)
{
    // at() does no bounds check, so this test must come first; it lets shapes and masks hang over
    // the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color& pixel = at(x, y);
    pixel = mix(pixel, color, std::clamp(opacity, 0.0f, 1.0f));
}

void Canvas::flipRows()
{
    // Swaps row pairs from the outside in and stops halfway, or the rows would be swapped back.
    // With 5 rows, 0 and 4 then 1 and 3 trade places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(pixels_.begin() + index(0, y), pixels_.begin() + index(0, y + 1),
                         pixels_.begin() + index(0, height_ - 1 - y));
    }
}

RgbaImage Canvas::toRgba() const
{
    const auto toByte = [](float value) {
        // Clamping comes before the cast because a value outside 0-255 would wrap in a byte; 0.5
        // becomes 127.5 and rounds to 128.
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    RgbaImage image;
    image.width = static_cast<uint32_t>(width_);
    image.height = static_cast<uint32_t>(height_);
    image.rgba.reserve(pixels_.size() * 4);
    for (const Color& pixel : pixels_) {
        image.rgba.push_back(toByte(pixel.r));
        image.rgba.push_back(toByte(pixel.g));
        image.rgba.push_back(toByte(pixel.b));
        image.rgba.push_back(255);
    }
    return image;
}

Canvas greyscale(const FloatGrid& values)
{
    Canvas canvas(values.width(), values.height());
    for (int y = 0; y < values.height(); ++y) {
        for (int x = 0; x < values.width(); ++x) canvas.at(x, y) = grey(values.at(x, y));
    }
    return canvas;
}

void paintMask(Canvas& canvas, const FloatGrid& mask, Color color, float opacity, int dx, int dy)
{
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const float cover = mask.at(x, y) * opacity;
            if (cover > 0.0f) canvas.blend(x + dx, y + dy, color, cover);
        }
    }
}
