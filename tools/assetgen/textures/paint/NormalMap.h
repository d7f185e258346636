#pragma once
#include "Canvas.h"
#include "FloatGrid.h"

// Tangent-space normal map of a height field that repeats at its edges, heights in texels times
// `strength`: red along +u (to the right), green towards the top row (the OpenGL convention), blue
// out of the surface; each component n stored as 0.5 + 0.5 n.
Canvas normalMapFromHeight(const FloatGrid& height, float strength);
