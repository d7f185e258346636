#pragma once
// The per-vertex tangents that normal mapping reads, from each triangle's positions and texture coordinates.
#include "geometry/Geometry.h"

// How the tangents of the triangles that share a vertex combine: summed (the OBJ meshes), or the last triangle's
// alone (the wall, whose two triangles share an edge).
enum class SharedVertexTangent { SumOfTriangles, LastTriangle };

// Fills geometry.tangents with one unit tangent per position. A vertex whose tangent comes out not finite or of
// zero length (texture coordinates with a zero determinant, sums that cancel or overflow) gets a unit vector at
// right angles to its normal instead, so normal mapping still has a frame there.
void computeTangents(GeometryData& geometry, SharedVertexTangent shared);
