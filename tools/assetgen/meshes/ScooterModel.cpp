// The scooter in its own units: the game bakes a scale of 0.4 and puts the origin at the body's
// origin (3, 1, 5), which is on the street, so y 0 is the ground. It points along +Z and keeps within
// the body's half extents (1 / 0.4 = 2.5 units). The pizza pile stands, unscaled, 1 to 1.4 above the
// origin and 0.5 towards -Z: the carrier platform behind the seat is centred at z -0.5 / 0.4 and its
// top lies just under 1 / 0.4, wide enough for a pizza of radius 0.35 / 0.4.
#include "Models.h"
#include "TexturePart.h"

namespace {

constexpr float carrierTop = 2.48f;
constexpr float carrierCenterZ = -1.25f;
constexpr float carrierHalfSize = 0.95f;

const UvRect paint = texturePart(atlas::scooter::paint);
const UvRect leather = texturePart(atlas::scooter::seat);
const UvRect rubber = texturePart(atlas::scooter::tyre);
const UvRect chrome = texturePart(atlas::scooter::metal);

void addPart(Mesh& mesh, glm::vec3 center, glm::vec3 size, const UvRect& uv = paint)
{
    addBox(mesh, placeBox(center, size), uv);
}

void addRod(Mesh& mesh, glm::vec3 from, glm::vec3 to, float radius, int segments = 8, const UvRect& uv = chrome)
{
    addCylinder(mesh, alongSegment(from, to, radius), segments, uv);
}

void addWheel(Mesh& mesh, glm::vec3 axle)
{
    const glm::vec3 halfTyre(0.16f, 0.0f, 0.0f);
    const glm::vec3 halfHub(0.22f, 0.0f, 0.0f);
    addRod(mesh, axle - halfTyre, axle + halfTyre, 0.55f, 16, rubber);
    addRod(mesh, axle - halfHub, axle + halfHub, 0.25f, 10);
}

void addCarrier(Mesh& mesh)
{
    const float z = carrierCenterZ;
    const float half = carrierHalfSize;
    addPart(mesh, {0.0f, carrierTop - 0.04f, z}, {2.0f * half, 0.08f, 2.0f * half}, chrome);
    // Low rails just outside a pizza's edge, kept off the platform's edges and each other's ends.
    addPart(mesh, {0.0f, carrierTop + 0.05f, z - half + 0.03f}, {2.0f * half - 0.02f, 0.1f, 0.04f}, chrome);
    addPart(mesh, {0.0f, carrierTop + 0.05f, z + half - 0.03f}, {2.0f * half - 0.02f, 0.1f, 0.04f}, chrome);
    addPart(mesh, {-half + 0.03f, carrierTop + 0.05f, z}, {0.04f, 0.1f, 2.0f * half - 0.14f}, chrome);
    addPart(mesh, {half - 0.03f, carrierTop + 0.05f, z}, {0.04f, 0.1f, 2.0f * half - 0.14f}, chrome);
    for (float x : {-0.35f, 0.35f}) {
        for (float postZ : {z - 0.7f, z + 0.7f}) {
            addRod(mesh, {x, 1.2f, postZ}, {x, carrierTop - 0.06f, postZ}, 0.05f);
        }
    }
}

void addFrontEnd(Mesh& mesh)
{
    const float legShieldTilt = -0.17f; // its top leans back towards the rider
    addBox(mesh, translation({0.0f, 1.5f, 1.6f}) * rotation(legShieldTilt, {1.0f, 0.0f, 0.0f}) *
                     scaling({1.0f, 1.7f, 0.1f}),
           paint);
    addRod(mesh, {0.0f, 1.1f, 1.8f}, {0.0f, 2.65f, 1.52f}, 0.08f);             // steering column
    for (float x : {-0.2f, 0.2f}) {
        addRod(mesh, {x, 0.55f, 1.9f}, {x, 1.3f, 1.78f}, 0.055f);                // fork legs
    }
    addPart(mesh, {0.0f, 1.3f, 1.78f}, {0.52f, 0.12f, 0.2f}, chrome);          // fork crown
    addPart(mesh, {0.0f, 1.2f, 1.9f}, {0.42f, 0.07f, 0.75f});                  // mudguard
    addPart(mesh, {0.0f, 2.7f, 1.52f}, {0.45f, 0.22f, 0.3f});                  // headset
    addRod(mesh, {-0.85f, 2.7f, 1.5f}, {0.85f, 2.7f, 1.5f}, 0.05f);             // handlebar
    for (float side : {-1.0f, 1.0f}) {
        addRod(mesh, {side * 0.6f, 2.7f, 1.5f}, {side * 0.88f, 2.7f, 1.5f}, 0.075f, 8, rubber); // grips
        addRod(mesh, {side * 0.55f, 2.74f, 1.5f}, {side * 0.7f, 3.1f, 1.45f}, 0.02f, 6); // mirror stems
        addRod(mesh, {side * 0.7f, 3.18f, 1.43f}, {side * 0.7f, 3.18f, 1.47f}, 0.12f, 10); // mirrors
    }
    addFrustum(mesh, alongSegment({0.0f, 2.45f, 1.6f}, {0.0f, 2.45f, 1.82f}, 1.0f), 0.17f, 0.21f, 12,
               chrome); // headlight
}

} // namespace

Mesh buildScooter()
{
    Mesh mesh;
    addWheel(mesh, {0.0f, 0.55f, -1.6f});
    addWheel(mesh, {0.0f, 0.55f, 1.9f});
    // The rounded rear body over the back wheel.
    addSphere(mesh, translation({0.0f, 1.25f, -1.0f}) * scaling({0.55f, 0.6f, 1.25f}), 16, 10, paint);
    addPart(mesh, {0.0f, 1.45f, 0.35f}, {0.5f, 0.7f, 0.8f});    // under the seat
    addPart(mesh, {0.0f, 1.92f, 0.25f}, {0.72f, 0.24f, 1.1f}, leather); // seat
    addPart(mesh, {0.0f, 0.72f, 1.15f}, {0.9f, 0.14f, 0.8f}, rubber);   // footboard with its mat
    addPart(mesh, {0.0f, 0.55f, 0.45f}, {0.4f, 0.3f, 1.2f});    // frame
    addPart(mesh, {0.0f, 1.45f, -2.2f}, {0.3f, 0.15f, 0.08f});  // tail light
    addPart(mesh, {0.0f, 0.95f, -2.05f}, {0.12f, 0.1f, 0.3f}, chrome);  // number plate and its bracket
    addPart(mesh, {0.0f, 0.95f, -2.2f}, {0.5f, 0.3f, 0.03f}, chrome);
    addRod(mesh, {0.72f, 0.5f, -0.6f}, {0.72f, 0.55f, -1.5f}, 0.07f);  // exhaust pipe
    addRod(mesh, {0.72f, 0.55f, -1.5f}, {0.72f, 0.6f, -2.3f}, 0.12f, 10); // silencer
    addFrontEnd(mesh);
    addCarrier(mesh);
    return mesh;
}
