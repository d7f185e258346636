// The water gun with its barrel along +X, about 0.2 long; the game turns it by 90 degrees about +Y
// (so +X points ahead of the camera), scales it by 3 and moves it by (-0.1, 0.1, 0) in the camera's
// frame. The body sits on the origin, the grip below it and the water tank on top.
#include "Models.h"
#include "TexturePart.h"

namespace {

const UvRect plastic = texturePart(atlas::waterGun::body);
const UvRect trim = texturePart(atlas::waterGun::trim);
const UvRect tank = texturePart(atlas::waterGun::tank);

void addPart(Mesh& mesh, const glm::mat4& placement, const UvRect& uv = plastic)
{
    addBox(mesh, placement, uv);
}

void addRod(Mesh& mesh, glm::vec3 from, glm::vec3 to, float radius, const UvRect& uv = plastic, int segments = 12)
{
    addCylinder(mesh, alongSegment(from, to, radius), segments, uv);
}

} // namespace

Mesh buildWaterGun()
{
    Mesh mesh;
    addPart(mesh, placeBox({-0.012f, 0.005f, 0.0f}, {0.115f, 0.034f, 0.024f}));                  // body
    addPart(mesh, placeBox({-0.078f, 0.0f, 0.0f}, {0.018f, 0.028f, 0.02f}));                     // butt
    addRod(mesh, {-0.055f, 0.039f, 0.0f}, {0.03f, 0.039f, 0.0f}, 0.019f, tank);                 // tank
    addRod(mesh, {-0.03f, 0.055f, 0.0f}, {-0.03f, 0.064f, 0.0f}, 0.007f, trim, 8);              // filler cap
    addRod(mesh, {0.04f, 0.012f, 0.0f}, {0.1f, 0.012f, 0.0f}, 0.0075f);                         // barrel
    addFrustum(mesh, alongSegment({0.098f, 0.012f, 0.0f}, {0.112f, 0.012f, 0.0f}, 1.0f), 0.011f, 0.006f, 12,
               trim);                                                                           // nozzle
    addRod(mesh, {0.03f, -0.006f, 0.0f}, {0.085f, -0.006f, 0.0f}, 0.011f, trim);                // pump
    addPart(mesh, translation({-0.047f, -0.038f, 0.0f}) * rotation(-0.25f, {0.0f, 0.0f, 1.0f}) *
                      scaling({0.024f, 0.06f, 0.02f}),
            trim);                                                                              // grip
    addPart(mesh, placeBox({-0.012f, -0.031f, 0.0f}, {0.036f, 0.005f, 0.008f}));                 // trigger guard
    addPart(mesh, placeBox({0.004f, -0.021f, 0.0f}, {0.005f, 0.02f, 0.008f}));
    addPart(mesh, placeBox({-0.016f, -0.019f, 0.0f}, {0.006f, 0.016f, 0.006f}), trim);           // trigger
    return mesh;
}
