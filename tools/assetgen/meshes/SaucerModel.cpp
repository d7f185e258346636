// The flying saucer about its own centre, in world units (the game only turns it and lifts it by
// 10): a smooth hull 6 across with a rim band, a glass dome, lights and an engine underneath. The
// hull's texture is a view from above filling the whole picture, so both hull halves map planar.
#include <cmath>

#include "Models.h"
#include "TexturePart.h"

namespace {

constexpr int segments = 32;
const UvRect wholeHull{{0.0f, 0.0f}, {1.0f, 1.0f}};
const UvRect hullRim{{0.47f, 0.955f}, {0.06f, 0.03f}};   // a strip of the outermost plates
const UvRect middlePlate{{0.47f, 0.47f}, {0.06f, 0.06f}}; // the plate at the centre
const UvRect glass = texturePart(atlas::saucer::glass);

// Quarter ellipse from the dome's foot to its top.
std::vector<glm::vec2> domeProfile(float footRadius, float footHeight, float height, int steps)
{
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= steps; ++i) {
        const float angle = 1.5707964f * static_cast<float>(i) / static_cast<float>(steps);
        profile.push_back({i == steps ? 0.0f : footRadius * std::cos(angle), footHeight + height * std::sin(angle)});
    }
    return profile;
}

} // namespace

Mesh buildSaucer()
{
    Mesh mesh;
    const glm::mat4 identity(1.0f);
    addLathe(mesh, identity,
             {{0.0f, -0.75f}, {0.7f, -0.72f}, {1.4f, -0.62f}, {2.1f, -0.45f}, {2.7f, -0.22f}, {3.0f, 0.0f}},
             {segments, Shading::Smooth, wholeHull});
    addLathe(mesh, identity, {{3.0f, 0.0f}, {2.7f, 0.2f}, {2.2f, 0.42f}, {1.6f, 0.58f}, {1.15f, 0.66f}},
             {segments, Shading::Smooth, wholeHull});
    addLathe(mesh, identity, domeProfile(1.2f, 0.6f, 1.1f, 6), {segments, Shading::Smooth, glass});
    addLathe(mesh, identity, {{2.95f, -0.06f}, {3.08f, -0.03f}, {3.08f, 0.03f}, {2.95f, 0.06f}},
             {segments, Shading::Flat, hullRim});

    const int lights = 10;
    for (int i = 0; i < lights; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(lights);
        const glm::vec3 center(2.45f * std::cos(angle), 0.33f, 2.45f * std::sin(angle));
        addSphere(mesh, translation(center) * scaling(glm::vec3(0.11f)), 6, 4, glass);
    }
    const glm::mat4 engine = translation({0.0f, -0.95f, 0.0f}) * scaling({1.0f, 0.25f, 1.0f});
    addFrustum(mesh, engine, 0.5f, 0.85f, 16, middlePlate);
    addCylinder(mesh, translation({0.0f, 1.65f, 0.0f}) * scaling({0.03f, 0.45f, 0.03f}), 6, middlePlate); // antenna
    addSphere(mesh, translation({0.0f, 2.12f, 0.0f}) * scaling(glm::vec3(0.08f)), 8, 6, glass);
    return mesh;
}
