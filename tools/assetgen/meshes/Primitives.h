#pragma once
// Mesh-building helpers. Each primitive is modelled in its own unit space and placed by a transform;
// flat faces take their normal from the placed positions, smooth vertices transform their normal by
// the inverse transpose. A mirroring transform reverses the winding so faces stay counter-clockwise.
//
// The game merges OBJ corners that share position and normal without looking at the UV, so every
// helper keeps one UV per (position, normal): flat faces never share a normal with a neighbour unless
// they are coplanar (and then share UVs), and smooth surfaces take their UV from the position. Parts
// that a model puts side by side must agree as well; the generated-mesh tests check every mesh.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Mesh.h"

// Where a primitive's unit UV square [0,1]^2 lands in the texture; sizes above 1 tile the texture.
struct UvRect {
    glm::vec2 origin{0.0f};
    glm::vec2 size{1.0f};

    glm::vec2 map(glm::vec2 unit) const { return origin + unit * size; }
};

enum class Shading { Flat, Smooth };

// A surface of revolution about +Y: profile points (radius, height) listed from the bottom up along
// the outside, so the outward side lies to the right of the direction of travel. A point with radius
// 0 is a pole. Flat lathes map UVs around and along the profile (planar for horizontal rings); smooth
// lathes map them from above, so their profile may not contain vertical segments.
struct LatheStyle {
    int segments = 12;
    Shading shading = Shading::Flat;
    UvRect uv;
};

// Placement helpers.
glm::mat4 translation(glm::vec3 offset);
glm::mat4 scaling(glm::vec3 factors);
glm::mat4 rotation(float radians, glm::vec3 axis);
glm::mat4 placeBox(glm::vec3 center, glm::vec3 size);
// Maps the unit cylinder (radius 1 about +Y, y from 0 to 1) onto the segment from `from` to `to`.
glm::mat4 alongSegment(glm::vec3 from, glm::vec3 to, float radius);

// One flat triangle or quad from local corners (counter-clockwise) with their unit UVs.
void addFlatFace(Mesh& mesh, const glm::mat4& transform, const std::vector<glm::vec3>& corners,
                 const std::vector<glm::vec2>& unitUvs, const UvRect& uv = {});

// The unit cube [-0.5, 0.5]^3. Seen from outside, each side face's u runs to the right and its v
// up; the top's and the bottom's u run towards +X, the top's v towards -Z and the bottom's towards +Z.
enum class BoxSide { PosX, NegX, PosY, NegY, PosZ, NegZ };
using BoxUvs = std::array<UvRect, 6>; // in the order of BoxSide

BoxUvs sameOnEveryFace(const UvRect& uv);
BoxUvs withFace(BoxUvs uvs, BoxSide side, const UvRect& uv);

// Every face gets the whole rect (or its own rect).
void addBox(Mesh& mesh, const glm::mat4& transform, const UvRect& uv = {});
void addBox(Mesh& mesh, const glm::mat4& transform, const BoxUvs& uvs);
// UVs in proportion to each placed face's size: `uvPerUnit` of texture per unit, from `origin`.
void addPlanarBox(Mesh& mesh, const glm::mat4& transform, glm::vec2 origin, float uvPerUnit);

void addLathe(Mesh& mesh, const glm::mat4& transform, const std::vector<glm::vec2>& profile,
              const LatheStyle& style);
// Closed solids of revolution about +Y from y 0 to 1 (radius 1 unless given), flat shaded.
void addCylinder(Mesh& mesh, const glm::mat4& transform, int segments, const UvRect& uv = {});
void addFrustum(Mesh& mesh, const glm::mat4& transform, float bottomRadius, float topRadius,
                int segments, const UvRect& uv = {});
void addCone(Mesh& mesh, const glm::mat4& transform, int segments, const UvRect& uv = {});
// Flat-shaded unit sphere about the origin with `rings` bands from pole to pole.
void addSphere(Mesh& mesh, const glm::mat4& transform, int segments, int rings, const UvRect& uv = {});

// Flat-shaded unit icosphere. `radialJitter` moves each vertex in or out by up to that fraction of
// the radius, drawn from `seed`, for lumpy rocks and foliage. UVs are projected per face onto the
// plane facing its normal.
void addIcosphere(Mesh& mesh, const glm::mat4& transform, int subdivisions, const UvRect& uv = {},
                  float radialJitter = 0.0f, uint32_t seed = 1);
