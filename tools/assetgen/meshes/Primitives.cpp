/*
 * Turns boxes, lathes and icospheres into mesh faces along two routes. Flat shapes go through
 * addFlatFace, which gives each face its own vertices and a normal taken from the placed corners;
 * smooth lathes create shared vertices first and then link them. Both routes end in addFace, which
 * corrects the winding under a mirroring transform. Cylinders, cones, frustums and spheres are
 * just profiles handed to addLathe. Bad input throws std::logic_error, and faces added before the
 * throw stay in the mesh.
 */
#include "Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "DeterministicRandom.h"

namespace {

constexpr float twoPi = 6.28318530717958647692f;

// A negative determinant means that the transform flips handedness: scaling by (-1, 1, 1) gives
// -1, while mirroring two axes gives +1 and needs no correction.
bool mirrors(const glm::mat4& transform)
{
    return glm::determinant(glm::mat3(transform)) < 0.0f;
}

glm::vec3 place(const glm::mat4& transform, glm::vec3 point)
{
    return glm::vec3(transform * glm::vec4(point, 1.0f));
}

// One face over existing vertices, its order reversed under a mirroring transform.
void addFace(Mesh& mesh, std::vector<uint32_t> corners, bool reverse)
{
    if (reverse) {
        std::reverse(corners.begin(), corners.end());
    }
    // Any count other than three is read as a quad, so callers must pass exactly three or four
    // corners.
    if (corners.size() == 3) {
        mesh.addTriangle(corners[0], corners[1], corners[2]);
    } else {
        mesh.addQuad(corners[0], corners[1], corners[2], corners[3]);
    }
}

// Takes the cross product of two edges for a triangle and of the diagonals for a quad, so all four
// corners count. For the unit square in XY the diagonals (1, 1, 0) and (-1, 1, 0) give (0, 0, 2),
// which is normalized to +Z.
glm::vec3 faceNormal(const std::vector<MeshVertex>& corners)
{
    const glm::vec3 area = corners.size() == 3
        ? glm::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position)
        : glm::cross(corners[2].position - corners[0].position, corners[3].position - corners[1].position);
    const float length = glm::length(area);
    // The negated comparison also rejects a NaN length, which a plain "length <= 1e-12f" would let
    // through.
    if (!(length > 1e-12f)) {
        throw std::logic_error("mesh builder: degenerate face");
    }
    return area / length;
}

// Unit-square UVs of a face's corners, in the same order as its cube corners.
const std::array<glm::vec2, 4> squareUvs{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};

// Cube faces in the order of BoxSide: outward normal, then the face's u and v with u x v = normal.
struct CubeFace {
    glm::vec3 normal, u, v;
};
const std::array<CubeFace, 6> cubeFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// rectForFace is called once per face with its index and axes, and the rect it returns receives
// the face's whole unit square.
template <typename RectForFace>
void addCube(Mesh& mesh, const glm::mat4& transform, RectForFace rectForFace)
{
    for (size_t i = 0; i < cubeFaces.size(); ++i) {
        const CubeFace& face = cubeFaces[i];
        // The corners start at -u -v and run counter-clockwise, matching squareUvs. The +Z face
        // gives (-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5) in x and y, at z 0.5.
        const glm::vec3 center = face.normal * 0.5f;
        const std::vector<glm::vec3> corners{center - 0.5f * face.u - 0.5f * face.v,
                                             center + 0.5f * face.u - 0.5f * face.v,
                                             center + 0.5f * face.u + 0.5f * face.v,
                                             center - 0.5f * face.u + 0.5f * face.v};
        addFlatFace(mesh, transform, corners, {squareUvs.begin(), squareUvs.end()}, rectForFace(i, face));
    }
}

// A profile point swept to angle `angle` (counter-clockwise seen from above, starting at +X).
glm::vec3 sweep(glm::vec2 profilePoint, float angle)
{
    // The minus on z makes the turn counter-clockwise from above: radius 1 at a quarter turn lands
    // on -Z. The smooth lathe also sweeps its 2D normals through here, with x as the radial part.
    return {profilePoint.x * std::cos(angle), profilePoint.y, -profilePoint.x * std::sin(angle)};
}

// Looks down from above with -Z at the top of the picture. With radius 2, x 1 and z -2 give the UV
// (0.75, 1).
glm::vec2 planarUv(glm::vec3 localPosition, float radius)
{
    return {localPosition.x / (2.0f * radius) + 0.5f, -localPosition.z / (2.0f * radius) + 0.5f};
}

float largestRadius(const std::vector<glm::vec2>& profile)
{
    float radius = 0.0f;
    for (glm::vec2 point : profile) {
        radius = std::max(radius, point.x);
    }
    // planarUv divides by this radius, so a profile that lies wholly on the axis is refused.
    if (!(radius > 0.0f)) {
        throw std::logic_error("lathe profile without any radius");
    }
    return radius;
}

void addFlatLathe(Mesh& mesh, const glm::mat4& transform, const std::vector<glm::vec2>& profile,
                  const LatheStyle& style)
{
    const float radius = largestRadius(profile);
    // Running length along the profile; divided by the total it gives v. A cylinder's points
    // (0,0), (1,0), (1,1), (0,1) yield 0, 1, 2, 3, so its side spans v from 1/3 to 2/3.
    std::vector<float> alongProfile{0.0f};
    for (size_t i = 1; i < profile.size(); ++i) {
        alongProfile.push_back(alongProfile.back() + glm::length(profile[i] - profile[i - 1]));
    }
    const int segments = style.segments;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 lower = profile[i];
        const glm::vec2 upper = profile[i + 1];
        // Two neighbouring points on the axis enclose no surface, and the two corners they would
        // produce make addFlatFace throw.
        if (lower.x == 0.0f && upper.x == 0.0f) {
            continue;
        }
        const bool horizontal = lower.y == upper.y;
        const float vLower = alongProfile[i] / alongProfile.back();
        const float vUpper = alongProfile[i + 1] / alongProfile.back();
        for (int j = 0; j < segments; ++j) {
            const float a0 = twoPi * static_cast<float>(j) / static_cast<float>(segments);
            const float a1 = twoPi * static_cast<float>(j + 1) / static_cast<float>(segments);
            const float u0 = static_cast<float>(j) / static_cast<float>(segments);
            // In the last column u1 reaches 1 instead of wrapping to 0, which would squeeze the
            // whole texture backwards into that column.
            const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
            const float uMid = 0.5f * (u0 + u1);
            // Corners (lower, a0), (lower, a1), (upper, a1), (upper, a0); a pole collapses a pair.
            std::vector<glm::vec3> corners;
            std::vector<glm::vec2> uvs;
            if (lower.x > 0.0f) {
                corners.push_back(sweep(lower, a0));
                corners.push_back(sweep(lower, a1));
                uvs.push_back({u0, vLower});
                uvs.push_back({u1, vLower});
            } else {
                // The angle has no effect at radius 0, so one corner stands for both, with its u
                // centred between the column's edges.
                corners.push_back(sweep(lower, 0.0f));
                uvs.push_back({uMid, vLower});
            }
            if (upper.x > 0.0f) {
                corners.push_back(sweep(upper, a1));
                corners.push_back(sweep(upper, a0));
                uvs.push_back({u1, vUpper});
                uvs.push_back({u0, vUpper});
            } else {
                corners.push_back(sweep(upper, 0.0f));
                uvs.push_back({uMid, vUpper});
            }
            if (horizontal) {
                // Coplanar neighbours share corners, so the UV must follow the position alone.
                for (size_t k = 0; k < corners.size(); ++k) {
                    uvs[k] = planarUv(corners[k], radius);
                }
            }
            addFlatFace(mesh, transform, corners, uvs, style.uv);
        }
    }
}

// Turns the direction of travel a quarter turn clockwise. Going up from (1, 0) to (1, 1) the
// direction (0, 1) becomes (1, 0), away from the axis. The two points must differ, or there is no
// direction to normalize.
glm::vec2 profileNormal(glm::vec2 from, glm::vec2 to)
{
    const glm::vec2 direction = to - from;
    return glm::normalize(glm::vec2(direction.y, -direction.x));
}

// Adds one row of vertices per profile point, then joins neighbouring rows into faces. Sharing
// those vertices between faces is what makes the shading smooth. UVs depend on position alone, so
// the ring closes without a duplicated seam column.
void addSmoothLathe(Mesh& mesh, const glm::mat4& transform, const std::vector<glm::vec2>& profile,
                    const LatheStyle& style)
{
    const float radius = largestRadius(profile);
    // The inverse transpose keeps normals perpendicular under uneven scaling: with factors (2, 1,
    // 1) the normal direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
    const glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool reverse = mirrors(transform);
    const int segments = style.segments;
    const size_t count = profile.size();

    // rows[i][j]: the vertex of profile point i at angle j; a pole has a single vertex.
    std::vector<std::vector<uint32_t>> rows(count);
    for (size_t i = 0; i < count; ++i) {
        // This also rejects repeated points and two poles in a row, which would yield an undefined
        // normal or a face of two corners. It runs before the normals because they read the
        // segment up to the next point.
        if (i + 1 < count && profile[i].x == profile[i + 1].x) {
            throw std::logic_error("smooth lathe: a vertical segment would have no UV area");
        }
        // The end points take the normal of their only segment; inner points take the normalized
        // sum of both neighbours, halfway between the two.
        glm::vec2 normal2d = i == 0 ? profileNormal(profile[0], profile[1])
            : i + 1 == count        ? profileNormal(profile[i - 1], profile[i])
                                    : glm::normalize(profileNormal(profile[i - 1], profile[i]) +
                                                     profileNormal(profile[i], profile[i + 1]));
        if (profile[i].x == 0.0f) {
            // All directions around the axis meet at a pole, so its normal must lie on the axis;
            // the sign comes from the adjoining segment, down for a bottom pole and up for a top
            // one.
            normal2d = {0.0f, normal2d.y > 0.0f ? 1.0f : -1.0f};
        }
        const int columns = profile[i].x == 0.0f ? 1 : segments;
        for (int j = 0; j < columns; ++j) {
            const float angle = twoPi * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 local = sweep(profile[i], angle);
            const glm::vec3 localNormal = sweep(normal2d, angle);
            rows[i].push_back(mesh.addVertex({place(transform, local),
                                              glm::normalize(normalTransform * localNormal),
                                              style.uv.map(planarUv(local, radius))}));
        }
    }
    // The modulo joins the last column to the first: with 32 segments, column 32 is column 0. A
    // pole row answers every column with its single vertex.
    auto at = [&](size_t i, int j) { return rows[i][rows[i].size() == 1 ? 0 : j % segments]; };
    for (size_t i = 0; i + 1 < count; ++i) {
        for (int j = 0; j < segments; ++j) {
            std::vector<uint32_t> face;
            if (rows[i].size() > 1) {
                // Corners run lower j, lower j + 1, upper j + 1, upper j, counter-clockwise from
                // outside; a pole on either row turns the quad into a triangle.
                face = {at(i, j), at(i, j + 1)};
            } else {
                face = {at(i, j)};
            }
            if (rows[i + 1].size() > 1) {
                face.push_back(at(i + 1, j + 1));
                face.push_back(at(i + 1, j));
            } else {
                face.push_back(at(i + 1, j));
            }
            addFace(mesh, face, reverse);
        }
    }
}

// Triangles index shared points, so moving a point moves every triangle around it and opens no
// gaps. The jitter in addIcosphere relies on this.
struct TriangleMesh {
    std::vector<glm::vec3> points;
    std::vector<std::array<uint32_t, 3>> triangles;
};

// The unit icosahedron with counter-clockwise outward faces.
TriangleMesh icosahedron()
{
    // The golden ratio makes all edges between these twelve points equal; normalizing then puts
    // them on the unit sphere.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    TriangleMesh shape;
    shape.points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                    {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& point : shape.points) {
        point = glm::normalize(point);
    }
    shape.triangles = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    return shape;
}

// Splits every triangle into four, with the new points on the unit sphere.
TriangleMesh subdivide(const TriangleMesh& shape)
{
    // The old points keep their indices, so the corners of the old triangles stay valid in the
    // finer shape.
    TriangleMesh finer{shape.points, {}};
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto midpoint = [&](uint32_t a, uint32_t b) {
        // Neighbouring triangles walk their common edge in opposite directions. Sorting the pair
        // lets (3, 7) and (7, 3) find the same midpoint instead of creating two that jitter could
        // pull apart.
        const auto key = std::minmax(a, b);
        const auto found = midpoints.find(key);
        if (found != midpoints.end()) {
            return found->second;
        }
        finer.points.push_back(glm::normalize(finer.points[a] + finer.points[b]));
        const auto index = static_cast<uint32_t>(finer.points.size() - 1);
        midpoints.emplace(key, index);
        return index;
    };
    for (const auto& [a, b, c] : shape.triangles) {
        const uint32_t ab = midpoint(a, b);
        const uint32_t bc = midpoint(b, c);
        const uint32_t ca = midpoint(c, a);
        // Three corner triangles and the middle one, all in the parent's winding. The first split
        // takes the icosahedron from 12 points and 20 triangles to 42 and 80.
        finer.triangles.push_back({a, ab, ca});
        finer.triangles.push_back({b, bc, ab});
        finer.triangles.push_back({c, ca, bc});
        finer.triangles.push_back({ab, bc, ca});
    }
    return finer;
}

// Projects a face onto the coordinate plane its normal faces most, scaled into [0,1]^2.
std::vector<glm::vec2> projectedUvs(const std::vector<glm::vec3>& corners, float extent)
{
    const glm::vec3 normal = glm::abs(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    // Dropping the largest component of the normal avoids projecting a face edge-on. A normal of
    // (0.2, 0.9, 0.3) picks axis 1 and keeps x and z; ties prefer x, then y.
    const int axis = normal.x >= normal.y && normal.x >= normal.z ? 0 : normal.y >= normal.z ? 1 : 2;
    std::vector<glm::vec2> uvs;
    for (glm::vec3 corner : corners) {
        const glm::vec2 planar = axis == 0 ? glm::vec2(corner.z, corner.y)
            : axis == 1                    ? glm::vec2(corner.x, corner.z)
                                           : glm::vec2(corner.x, corner.y);
        // Maps [-extent, extent] to [0, 1]: with extent 1.2, a coordinate of 0.6 becomes 0.75.
        uvs.push_back(planar / (2.0f * extent) + 0.5f);
    }
    return uvs;
}

} // namespace

glm::mat4 translation(glm::vec3 offset)
{
    return glm::translate(glm::mat4(1.0f), offset);
}

glm::mat4 scaling(glm::vec3 factors)
{
    return glm::scale(glm::mat4(1.0f), factors);
}

glm::mat4 rotation(float radians, glm::vec3 axis)
{
    return glm::rotate(glm::mat4(1.0f), radians, axis);
}

glm::mat4 placeBox(glm::vec3 center, glm::vec3 size)
{
    // The right-hand factor acts first, so the cube is scaled about its own centre and then moved;
    // the other order would scale the offset as well.
    return translation(center) * scaling(size);
}

// Builds the matrix from the images of the local axes. The Y column is the full, unnormalized
// axis, so y 1 lands exactly on `to`. The two ends must differ, as a zero axis cannot be
// normalized.
glm::mat4 alongSegment(glm::vec3 from, glm::vec3 to, float radius)
{
    const glm::vec3 axis = to - from;
    const glm::vec3 up = glm::normalize(axis);
    // A reference nearly parallel to `up` would shrink the cross product towards zero, so steep
    // segments switch from Y to X.
    const glm::vec3 reference = std::abs(up.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(up, reference));
    // This order keeps side, up and front right-handed, so the transform does not count as
    // mirroring for a positive radius.
    const glm::vec3 front = glm::cross(side, up);
    return glm::mat4(glm::vec4(side * radius, 0.0f), glm::vec4(axis, 0.0f), glm::vec4(front * radius, 0.0f),
                     glm::vec4(from, 1.0f));
}

// Places the corners first and derives the normal from the result, so uneven scaling needs no
// separate normal transform. Each call adds its own vertices, which keeps edges between faces
// sharp.
void addFlatFace(Mesh& mesh, const glm::mat4& transform, const std::vector<glm::vec3>& corners,
                 const std::vector<glm::vec2>& unitUvs, const UvRect& uv)
{
    if ((corners.size() != 3 && corners.size() != 4) || unitUvs.size() != corners.size()) {
        throw std::logic_error("mesh builder: a face needs three or four corners, each with a UV");
    }
    std::vector<MeshVertex> placed;
    for (size_t i = 0; i < corners.size(); ++i) {
        placed.push_back({place(transform, corners[i]), glm::vec3(0.0f), uv.map(unitUvs[i])});
    }
    const bool reverse = mirrors(transform);
    // Mirrored corners run clockwise, so their cross product points inward and is negated here.
    // addFace reverses their order with the same flag; the two corrections must stay together.
    const glm::vec3 normal = faceNormal(placed) * (reverse ? -1.0f : 1.0f);
    std::vector<uint32_t> indices;
    for (MeshVertex& vertex : placed) {
        vertex.normal = normal;
        indices.push_back(mesh.addVertex(vertex));
    }
    addFace(mesh, indices, reverse);
}

BoxUvs sameOnEveryFace(const UvRect& uv)
{
    BoxUvs uvs;
    uvs.fill(uv);
    return uvs;
}

// Works on a copy, so calls can be nested to change several sides while the caller's set stays as
// it was.
BoxUvs withFace(BoxUvs uvs, BoxSide side, const UvRect& uv)
{
    uvs[static_cast<size_t>(side)] = uv;
    return uvs;
}

void addBox(Mesh& mesh, const glm::mat4& transform, const UvRect& uv)
{
    addBox(mesh, transform, sameOnEveryFace(uv));
}

void addBox(Mesh& mesh, const glm::mat4& transform, const BoxUvs& uvs)
{
    // A face's position in cubeFaces doubles as its BoxSide value, so the table and the enum must
    // keep the same order.
    addCube(mesh, transform, [&](size_t side, const CubeFace&) { return uvs[side]; });
}

void addPlanarBox(Mesh& mesh, const glm::mat4& transform, glm::vec2 origin, float uvPerUnit)
{
    addCube(mesh, transform, [&](size_t, const CubeFace& face) {
        // With w 0 the translation drops out, and since u and v have unit length the result is the
        // placed edge length. A face of 2 by 0.5 at 0.25 per unit covers 0.5 by 0.125 of the
        // texture.
        const float width = glm::length(glm::vec3(transform * glm::vec4(face.u, 0.0f)));
        const float height = glm::length(glm::vec3(transform * glm::vec4(face.v, 0.0f)));
        return UvRect{origin, glm::vec2(width, height) * uvPerUnit};
    });
}

void addLathe(Mesh& mesh, const glm::mat4& transform, const std::vector<glm::vec2>& profile,
              const LatheStyle& style)
{
    // Both lathes read profile[1] or divide by the segment count without checking again, so this
    // test has to come first.
    if (profile.size() < 2 || style.segments < 3) {
        throw std::logic_error("lathe needs two profile points and three segments");
    }
    if (style.shading == Shading::Flat) {
        addFlatLathe(mesh, transform, profile, style);
    } else {
        addSmoothLathe(mesh, transform, profile, style);
    }
}

void addCylinder(Mesh& mesh, const glm::mat4& transform, int segments, const UvRect& uv)
{
    addFrustum(mesh, transform, 1.0f, 1.0f, segments, uv);
}

void addFrustum(Mesh& mesh, const glm::mat4& transform, float bottomRadius, float topRadius,
                int segments, const UvRect& uv)
{
    std::vector<glm::vec2> profile{{0.0f, 0.0f}, {bottomRadius, 0.0f}, {topRadius, 1.0f}};
    // With a top radius of 0 the side already ends in a pole, and a cap would have no area.
    if (topRadius > 0.0f) {
        profile.push_back({0.0f, 1.0f});
    }
    addLathe(mesh, transform, profile, {segments, Shading::Flat, uv});
}

void addCone(Mesh& mesh, const glm::mat4& transform, int segments, const UvRect& uv)
{
    addFrustum(mesh, transform, 1.0f, 0.0f, segments, uv);
}

// Samples a half circle from the bottom pole to the top one. It needs at least two rings: with
// one, both points are poles and the lathe throws for want of a radius.
void addSphere(Mesh& mesh, const glm::mat4& transform, int segments, int rings, const UvRect& uv)
{
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float polar = twoPi * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
        // sin(pi) is not exactly 0 in float, yet the lathe recognizes a pole by comparing with 0,
        // so both ends are set outright. The negated cosine runs from -1 to 1, giving the
        // bottom-up order that outward faces need.
        profile.push_back({i == 0 || i == rings ? 0.0f : std::sin(polar), -std::cos(polar)});
    }
    addLathe(mesh, transform, profile, {segments, Shading::Flat, uv});
}

void addIcosphere(Mesh& mesh, const glm::mat4& transform, int subdivisions, const UvRect& uv,
                  float radialJitter, uint32_t seed)
{
    TriangleMesh shape = icosahedron();
    // Each pass quadruples the faces, so two subdivisions give 320.
    for (int i = 0; i < subdivisions; ++i) {
        shape = subdivide(shape);
    }
    // Jitter comes after the subdivision, which would otherwise normalize the midpoints back onto
    // the sphere. Each shared point takes one draw in a fixed order, so a seed gives the same
    // shape every time; a jitter of 0.1 scales points by about 0.9 to 1.1.
    DeterministicRandom random(seed);
    for (glm::vec3& point : shape.points) {
        point *= 1.0f + random.uniform(-radialJitter, radialJitter);
    }
    for (const auto& [a, b, c] : shape.triangles) {
        const std::vector<glm::vec3> corners{shape.points[a], shape.points[b], shape.points[c]};
        // 1 + radialJitter bounds how far a point can lie from the centre, so the projected UVs
        // stay within the unit square.
        addFlatFace(mesh, transform, corners, projectedUvs(corners, 1.0f + radialJitter), uv);
    }
}
