/*
 * Maps atlas rectangles to pixel rectangles and fills them, cutting off what lies outside the
 * canvas.
 */
#include "Shapes.h"

PixelRect pixelRect(const atlas::Rect& uv, int width, int height)
{
    const auto column = [width](float u) { return static_cast<int>(std::lround(u * static_cast<float>(width))); };
    // Flipping v makes v1 the top row: at height 1024, v = 0.75 gives row 256. Parts sharing an
    // edge value round to the same row, leaving no gap.
    const auto row = [height](float v) { return static_cast<int>(std::lround((1.0f - v) * static_cast<float>(height))); };
    return {column(uv.u0), row(uv.v1), column(uv.u1), row(uv.v0)};
}

void fillRect(Canvas& canvas, const PixelRect& rect, Color color)
{
    for (int y = std::max(rect.y0, 0); y < std::min(rect.y1, canvas.height()); ++y) {
        for (int x = std::max(rect.x0, 0); x < std::min(rect.x1, canvas.width()); ++x) canvas.at(x, y) = color;
    }
}
