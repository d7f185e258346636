// The cottage stands on its origin (y 0 is the street, which the house body puts at world y 1)
// and fills its box body: the game turns the mesh by -90 degrees (left row, x = -30) or +90 degrees
// (right row, x = +30), so mesh x spans the body's z half extent 6 and mesh z its x half extent 5,
// and the mesh's -Z wall faces the street.
//
// Door: the delivery points lie, in mesh space, at (x, z) = (1, -7), (0, -5), (0, -6), (1, -6),
// (1, -6) (left row: mesh x = world dz, mesh z = -world dx; right row: mesh x = -world dz,
// mesh z = world dx). A door centred at mesh x 0.5 on the -Z wall is within 2 of every one of them.
#include <cmath>

#include "Models.h"
#include "TexturePart.h"

namespace {

constexpr float halfWidth = 6.0f; // mesh x
constexpr float halfDepth = 5.0f; // mesh z
constexpr float wallHeight = 3.2f;
constexpr float ridgeHeight = 6.2f;
constexpr float overhang = 0.6f;
constexpr float doorCenterX = 0.5f;

// The plaster part holds the longest wall once; gables and chimney use the same scale.
const UvRect plaster = texturePart(atlas::cottage::wall);
const float plasterPerUnit = plaster.size.x / (2.0f * halfWidth);
const UvRect timber = texturePart(atlas::cottage::timber);

void addTimber(Mesh& mesh, const glm::mat4& placement)
{
    addBox(mesh, placement, timber);
}

// A frame on a wall: x along the wall (to the right seen from outside), y up, z out of the wall.
glm::mat4 wallFrame(glm::vec3 pointOnWall, glm::vec3 outward)
{
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 along = glm::cross(up, outward);
    return glm::mat4(glm::vec4(along, 0.0f), glm::vec4(up, 0.0f), glm::vec4(outward, 0.0f),
                     glm::vec4(pointOnWall, 1.0f));
}

// The painted window (glass, cross bars) on a pane standing out of the wall, in a wooden frame.
void addWindow(Mesh& mesh, const glm::mat4& frame)
{
    addBox(mesh, frame * placeBox({0.0f, 0.0f, 0.01f}, {1.2f, 1.2f, 0.02f}),
           withFace(sameOnEveryFace(timber), BoxSide::PosZ, texturePart(atlas::cottage::window)));
    addTimber(mesh, frame * placeBox({0.0f, 0.65f, 0.04f}, {1.4f, 0.12f, 0.08f}));  // lintel
    addTimber(mesh, frame * placeBox({0.0f, -0.68f, 0.07f}, {1.6f, 0.1f, 0.14f}));  // sill
    addTimber(mesh, frame * placeBox({-0.65f, 0.0f, 0.04f}, {0.12f, 1.2f, 0.08f})); // jambs
    addTimber(mesh, frame * placeBox({0.65f, 0.0f, 0.04f}, {0.12f, 1.2f, 0.08f}));
}

void addDoor(Mesh& mesh)
{
    const float front = -halfDepth;
    // The painted door (its knob on the right seen from the street) on the leaf's -Z face.
    addBox(mesh, placeBox({doorCenterX, 1.35f, front - 0.04f}, {1.3f, 2.1f, 0.08f}),
           withFace(sameOnEveryFace(timber), BoxSide::NegZ, texturePart(atlas::cottage::door)));
    addTimber(mesh, placeBox({doorCenterX - 0.74f, 1.375f, front - 0.06f}, {0.2f, 2.15f, 0.12f})); // jambs
    addTimber(mesh, placeBox({doorCenterX + 0.74f, 1.375f, front - 0.06f}, {0.2f, 2.15f, 0.12f}));
    addTimber(mesh, placeBox({doorCenterX, 2.5f, front - 0.06f}, {1.7f, 0.2f, 0.12f}));            // head
    addTimber(mesh, placeBox({doorCenterX, 0.1f, front - 0.45f}, {1.9f, 0.2f, 0.7f}));             // step
    // A lantern on the wall beside the door.
    const float lanternX = doorCenterX + 1.25f;
    addTimber(mesh, placeBox({lanternX, 2.1f, front - 0.1f}, {0.08f, 0.08f, 0.2f}));
    addBox(mesh, placeBox({lanternX, 1.95f, front - 0.25f}, {0.18f, 0.26f, 0.18f}),
           texturePart(atlas::cottage::window));
    addTimber(mesh, placeBox({lanternX, 2.12f, front - 0.25f}, {0.24f, 0.06f, 0.24f}));
}

// Two gable triangles whose UVs continue those of the end walls below them (the game merges
// corners that share a position and a normal, so the shared edge must agree).
void addGables(Mesh& mesh)
{
    const glm::mat4 identity(1.0f);
    for (float side : {1.0f, -1.0f}) {
        const float x = side * halfWidth;
        const std::vector<glm::vec3> corners{{x, wallHeight, side * halfDepth},
                                             {x, wallHeight, -side * halfDepth},
                                             {x, ridgeHeight, 0.0f}};
        std::vector<glm::vec2> uvs;
        for (const glm::vec3& corner : corners) {
            uvs.push_back(plaster.origin + glm::vec2(halfDepth - side * corner.z, corner.y) * plasterPerUnit);
        }
        addFlatFace(mesh, identity, corners, uvs);
    }
}

// Two tiled slabs resting on the gables' sloped edges, meeting over the ridge; the tile rows run
// along the ridge and the part's top edge lies at the ridge.
void addRoof(Mesh& mesh)
{
    const float slope = std::atan2(ridgeHeight - wallHeight, halfDepth);
    const float thickness = 0.2f;
    const float pastRidge = 0.15f;
    const float length = (halfDepth + overhang) / std::cos(slope) + pastRidge;
    const glm::vec3 ridge(0.0f, ridgeHeight, 0.0f);
    const BoxUvs uvs = withFace(sameOnEveryFace(timber), BoxSide::PosY, texturePart(atlas::cottage::roof));
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 down(0.0f, -std::sin(slope), side * std::cos(slope)); // from the ridge to the eave
        const glm::vec3 outward(0.0f, std::cos(slope), side * std::sin(slope));
        const glm::vec3 along(side, 0.0f, 0.0f); // keeps (along, outward, down) right-handed
        const glm::vec3 center = ridge + down * (0.5f * length - pastRidge) + outward * (0.5f * thickness);
        const glm::mat4 slab(glm::vec4(along * (2.0f * (halfWidth + 0.4f)), 0.0f),
                             glm::vec4(outward * thickness, 0.0f), glm::vec4(down * length, 0.0f),
                             glm::vec4(center, 1.0f));
        addBox(mesh, slab, uvs);
    }
}

} // namespace

Mesh buildCottage()
{
    Mesh mesh;
    addPlanarBox(mesh, placeBox({0.0f, 0.5f * wallHeight, 0.0f}, {2.0f * halfWidth, wallHeight, 2.0f * halfDepth}),
                 plaster.origin, plasterPerUnit);
    addGables(mesh);
    addRoof(mesh);
    addTimber(mesh, placeBox({0.0f, 0.15f, 0.0f}, {2.0f * halfWidth + 0.2f, 0.3f, 2.0f * halfDepth + 0.2f})); // plinth
    addPlanarBox(mesh, placeBox({3.5f, 5.7f, 2.2f}, {0.8f, 2.6f, 0.8f}), plaster.origin, plasterPerUnit);  // chimney
    addTimber(mesh, placeBox({3.5f, 7.06f, 2.2f}, {0.95f, 0.12f, 0.95f}));                                // its cap
    addDoor(mesh);

    const float windowHeight = 1.65f;
    addWindow(mesh, wallFrame({-3.2f, windowHeight, -halfDepth}, {0.0f, 0.0f, -1.0f}));
    addWindow(mesh, wallFrame({3.9f, windowHeight, -halfDepth}, {0.0f, 0.0f, -1.0f}));
    addWindow(mesh, wallFrame({-3.0f, windowHeight, halfDepth}, {0.0f, 0.0f, 1.0f}));
    addWindow(mesh, wallFrame({3.0f, windowHeight, halfDepth}, {0.0f, 0.0f, 1.0f}));
    addWindow(mesh, wallFrame({halfWidth, windowHeight, 0.0f}, {1.0f, 0.0f, 0.0f}));
    addWindow(mesh, wallFrame({-halfWidth, windowHeight, 0.0f}, {-1.0f, 0.0f, 0.0f}));
    return mesh;
}
