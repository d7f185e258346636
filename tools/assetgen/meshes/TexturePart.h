#pragma once
// The painted parts of the textures (laid out in textures/TextureAtlas.h) as primitive UV rects.
#include "Primitives.h"
#include "textures/TextureAtlas.h"

inline UvRect texturePart(const atlas::Rect& part)
{
    return {{part.u0, part.v0}, {part.u1 - part.u0, part.v1 - part.v0}};
}
