// A pizza flat in XZ, 0.1 thick from y 0 up and 0.7 in radius; the game draws it at half size, on
// the scooter's carrier and before the camera. Its texture is the whole pizza seen from above, so
// the top maps planar onto the picture's disc (the raised crust onto its crust ring), the edge onto
// a strip of crust and the underside onto the cardboard in a corner.
#include "Models.h"
#include "TexturePart.h"

namespace {

constexpr float radius = 0.7f;
constexpr float crustInner = radius * atlas::pizza::crustInner / 0.5f;
constexpr float baseHeight = 0.055f;
constexpr float cheeseHeight = 0.066f;
constexpr int segments = 32;

const UvRect wholePicture{{0.0f, 0.0f}, {1.0f, 1.0f}};
const UvRect crustStrip{{0.47f, 0.93f}, {0.06f, 0.04f}};
const UvRect cardboard{{0.0f, 0.0f}, {0.12f, 0.12f}};

} // namespace

Mesh buildPizza()
{
    Mesh mesh;
    const glm::mat4 identity(1.0f);
    addLathe(mesh, identity, {{0.0f, 0.0f}, {radius, 0.0f}}, {segments, Shading::Flat, cardboard});
    addLathe(mesh, identity, {{radius, 0.0f}, {radius, baseHeight}}, {segments, Shading::Flat, crustStrip});
    addLathe(mesh, identity,
             {{radius, baseHeight}, {0.695f, 0.082f}, {0.672f, 0.098f}, {0.635f, 0.1f}, {0.61f, 0.09f},
              {crustInner, 0.07f}, {0.3f, cheeseHeight}, {0.0f, cheeseHeight}},
             {segments, Shading::Smooth, wholePicture});
    return mesh;
}
