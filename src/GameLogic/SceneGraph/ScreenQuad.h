#pragma once
// A square in the coordinates the hud pipeline receives (clip space), the image upright on it.
#include "geometry/Geometry.h"

// Corners (+-halfSize, +-halfSize, 0), indices 0 1 2, 1 3 2, normals (0, 0, 1), no colours.
GeometryData screenQuad(float halfSize);
