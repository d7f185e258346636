// Trees stand on their origin: the random trees' bodies put it on the street (world y 1), the
// house-side trees (kind 1, scaled 3.5 at world y 0) sink their foot a little below it. About 2.4
// units tall with crowns under 0.85 in radius, so a house-side tree 9 units from the house centre
// (3 beyond its end wall) clears the wall and the roof.
//
// One texture serves the whole tree: trunks use its bark part, crowns its leaves.
#include "Models.h"
#include "TexturePart.h"

namespace {

const UvRect bark = texturePart(atlas::tree::bark);
const UvRect leaves = texturePart(atlas::tree::leaves);

void addTrunk(Mesh& mesh, glm::vec3 foot, glm::vec3 top, float footRadius, float topRadius)
{
    addFrustum(mesh, alongSegment(foot, top, 1.0f), footRadius, topRadius, 8, bark);
}

void addCrown(Mesh& mesh, glm::vec3 center, glm::vec3 radii, int subdivisions, uint32_t seed)
{
    addIcosphere(mesh, translation(center) * scaling(radii), subdivisions, leaves, 0.08f, seed);
}

} // namespace

Mesh buildRoundTree()
{
    Mesh mesh;
    addTrunk(mesh, {0.0f, 0.0f, 0.0f}, {0.0f, 1.3f, 0.0f}, 0.13f, 0.08f);
    addCrown(mesh, {0.0f, 1.62f, 0.0f}, glm::vec3(0.72f), 1, 10);
    addCrown(mesh, {0.38f, 1.3f, 0.22f}, glm::vec3(0.46f), 1, 11);
    addCrown(mesh, {-0.35f, 1.36f, -0.2f}, glm::vec3(0.5f), 1, 12);
    return mesh;
}

Mesh buildConiferTree()
{
    Mesh mesh;
    addTrunk(mesh, {0.0f, 0.0f, 0.0f}, {0.0f, 0.6f, 0.0f}, 0.11f, 0.07f);
    // Tiers of cones, each narrower and higher: (foot height, radius, height).
    const glm::vec3 tiers[] = {{0.3f, 0.8f, 0.75f}, {0.65f, 0.7f, 0.72f}, {1.0f, 0.58f, 0.7f}, {1.35f, 0.46f, 0.65f},
                               {1.7f, 0.33f, 0.6f}};
    for (const glm::vec3& tier : tiers) {
        addCone(mesh, translation({0.0f, tier.x, 0.0f}) * scaling({tier.y, tier.z, tier.y}), 24, leaves);
    }
    return mesh;
}

Mesh buildColumnarTree()
{
    Mesh mesh;
    addTrunk(mesh, {0.0f, 0.0f, 0.0f}, {0.0f, 0.75f, 0.0f}, 0.1f, 0.07f);
    addCrown(mesh, {0.0f, 1.45f, 0.0f}, {0.42f, 1.0f, 0.42f}, 2, 20);
    addCrown(mesh, {0.0f, 0.92f, 0.0f}, {0.46f, 0.42f, 0.46f}, 1, 21);
    return mesh;
}

Mesh buildUmbrellaTree()
{
    Mesh mesh;
    // An upright foot, so the trunk's base stays level with the ground, then a leaning stem.
    const glm::vec3 fork(0.12f, 1.0f, 0.05f);
    addTrunk(mesh, {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, 0.1f, 0.085f);
    addTrunk(mesh, {0.0f, 0.45f, 0.0f}, fork, 0.085f, 0.07f);
    const glm::vec3 branchEnds[] = {{-0.3f, 1.5f, 0.15f}, {0.42f, 1.52f, -0.1f}, {0.05f, 1.58f, -0.38f}};
    for (const glm::vec3& end : branchEnds) {
        addTrunk(mesh, fork - glm::vec3(0.0f, 0.05f, 0.0f), end, 0.055f, 0.035f);
    }
    addCrown(mesh, {-0.25f, 1.6f, 0.12f}, {0.5f, 0.22f, 0.45f}, 1, 30);
    addCrown(mesh, {0.35f, 1.64f, -0.1f}, {0.48f, 0.24f, 0.45f}, 1, 31);
    addCrown(mesh, {0.05f, 1.7f, -0.35f}, {0.45f, 0.2f, 0.42f}, 1, 32);
    addCrown(mesh, {0.05f, 1.76f, 0.08f}, {0.62f, 0.25f, 0.6f}, 1, 33);
    return mesh;
}
