/*
 * Derives slopes from central differences of wrapped neighbours, then normalises the vector
 * (-slopeRight, -slopeUp, 1) and packs it into a colour.
 */
#include "NormalMap.h"

#include <cmath>

Canvas normalMapFromHeight(const FloatGrid& height, float strength)
{
    Canvas normals(height.width(), height.height());
    for (int y = 0; y < height.height(); ++y) {
        for (int x = 0; x < height.width(); ++x) {
            const float slopeRight = 0.5f * strength * (height.wrapped(x + 1, y) - height.wrapped(x - 1, y));
            // Rows run downwards, the normal's y axis upwards.
            const float slopeUp = 0.5f * strength * (height.wrapped(x, y - 1) - height.wrapped(x, y + 1));
            const float length = std::sqrt(slopeRight * slopeRight + slopeUp * slopeUp + 1.0f);
            // Flat ground gives (0.5, 0.5, 1). A rightward slope of 1 has length 1.414, so red
            // drops to about 0.146 and blue to 0.854.
            normals.at(x, y) = {0.5f - 0.5f * slopeRight / length, 0.5f - 0.5f * slopeUp / length, 0.5f + 0.5f / length};
        }
    }
    return normals;
}
