#pragma once
// Filled rectangles and anti-aliased shapes given by their signed distance in pixels (negative
// inside), sampled at pixel centres.
#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "textures/TextureAtlas.h"

struct PixelRect {
    int x0, y0, x1, y1; // x1 and y1 are one past the last column and row

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// Where the centre of pixel `index` lies along a run of `length` pixels from `start`, as 0-1: the
// texture coordinate local to a part of a picture (or to the whole).
inline float texelCentre(int index, int start, int length)
{
    return (static_cast<float>(index - start) + 0.5f) / static_cast<float>(length);
}

// The pixels of an atlas rectangle on a picture of the given size (OBJ v runs upwards, rows down).
PixelRect pixelRect(const atlas::Rect& uv, int width, int height);

void fillRect(Canvas& canvas, const PixelRect& rect, Color color);

// How much of a pixel a shape covers, from the signed distance of the pixel's centre.
inline float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

inline float circleDistance(float x, float y, float cx, float cy, float radius)
{
    return std::hypot(x - cx, y - cy) - radius;
}

inline float boxDistance(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float cornerRadius = 0.0f)
{
    const float qx = std::fabs(x - cx) - halfWidth + cornerRadius;
    const float qy = std::fabs(y - cy) - halfHeight + cornerRadius;
    return std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f)) + std::fmin(std::fmax(qx, qy), 0.0f) - cornerRadius;
}

inline float segmentDistance(float x, float y, float ax, float ay, float bx, float by)
{
    const float abx = bx - ax;
    const float aby = by - ay;
    const float t = std::clamp(((x - ax) * abx + (y - ay) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
    return std::hypot(x - ax - t * abx, y - ay - t * aby);
}

template <class Distance>
void fillShape(Canvas& canvas, const PixelRect& bounds, Distance distance, Color color, float opacity = 1.0f)
{
    for (int y = std::max(bounds.y0, 0); y < std::min(bounds.y1, canvas.height()); ++y) {
        for (int x = std::max(bounds.x0, 0); x < std::min(bounds.x1, canvas.width()); ++x) {
            const float cover = coverage(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            if (cover > 0.0f) canvas.blend(x, y, color, cover * opacity);
        }
    }
}
