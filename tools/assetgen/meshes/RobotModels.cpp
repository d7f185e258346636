// The robot in its body's mesh space. The game draws it at half size with the body origin at
// world y 0.5 while the street is at world y 1, so the feet stand at mesh y 1. It faces -Z.
//
// The head turns about the mesh Y axis after a lift of 0.1, so it is modelled centred on that axis,
// 0.1 below where it sits. Both arms share one mesh, shifted by the pivots x 0.1 ("left") and
// x 2.3 ("right"); modelling the arm about x -1.2 puts them at x -1.1 and +1.1, either side of a
// body centred on the origin like its physics box, its gun hit test and the head's turning axis.
// The arms swing about the mesh X axis through y 0, z 0, which lies under the feet, so they sweep
// forwards as they swing.
#include "Models.h"
#include "Primitives.h"

namespace {

constexpr float panelsPerUnit = 0.5f; // the panel texture tiles as a whole
constexpr float armCenterX = -1.2f;

void addPart(Mesh& mesh, glm::vec3 center, glm::vec3 size)
{
    addPlanarBox(mesh, placeBox(center, size), glm::vec2(0.0f), panelsPerUnit);
}

void addRod(Mesh& mesh, glm::vec3 from, glm::vec3 to, float radius, int segments = 10)
{
    addCylinder(mesh, alongSegment(from, to, radius), segments);
}

void addBall(Mesh& mesh, glm::vec3 center, float radius)
{
    addSphere(mesh, translation(center) * scaling(glm::vec3(radius)), 10, 6);
}

} // namespace

Mesh buildRobotBody()
{
    Mesh mesh;
    for (float x : {-0.42f, 0.42f}) {
        addPart(mesh, {x, 1.12f, -0.12f}, {0.5f, 0.24f, 0.85f}); // foot, toes forward
        addRod(mesh, {x, 1.2f, 0.0f}, {x, 2.35f, 0.0f}, 0.15f);   // leg
        addBall(mesh, {x, 1.8f, 0.0f}, 0.2f);                     // knee
    }
    addPart(mesh, {0.0f, 2.42f, 0.0f}, {1.25f, 0.3f, 0.7f});      // hips
    addPart(mesh, {0.0f, 3.45f, 0.0f}, {1.7f, 1.8f, 1.1f});       // torso
    addPart(mesh, {0.0f, 3.55f, -0.57f}, {0.9f, 0.7f, 0.06f});    // chest panel
    for (float x : {-0.25f, 0.0f, 0.25f}) {
        addRod(mesh, {x, 3.0f, -0.54f}, {x, 3.0f, -0.62f}, 0.07f, 8); // buttons
    }
    addPart(mesh, {0.0f, 3.6f, 0.58f}, {0.8f, 0.9f, 0.06f});      // back vent
    addRod(mesh, {0.0f, 4.3f, 0.0f}, {0.0f, 4.75f, 0.0f}, 0.2f);  // neck
    return mesh;
}

Mesh buildRobotHead()
{
    Mesh mesh;
    addPart(mesh, {0.0f, 5.05f, 0.0f}, {1.1f, 0.9f, 0.9f});
    for (float x : {-0.25f, 0.25f}) {
        addRod(mesh, {x, 5.12f, -0.44f}, {x, 5.12f, -0.52f}, 0.13f, 12); // eyes
        addRod(mesh, {x, 5.12f, -0.5f}, {x, 5.12f, -0.56f}, 0.06f, 8);   // pupils
    }
    addPart(mesh, {0.0f, 4.8f, -0.47f}, {0.5f, 0.1f, 0.05f});           // mouth grille
    addRod(mesh, {-0.54f, 5.05f, 0.0f}, {-0.68f, 5.05f, 0.0f}, 0.14f, 10); // ears
    addRod(mesh, {0.54f, 5.05f, 0.0f}, {0.68f, 5.05f, 0.0f}, 0.14f, 10);
    addRod(mesh, {0.0f, 5.48f, 0.0f}, {0.0f, 5.95f, 0.0f}, 0.03f, 6);    // antenna
    addBall(mesh, {0.0f, 6.0f, 0.0f}, 0.09f);
    return mesh;
}

Mesh buildRobotArm()
{
    Mesh mesh;
    const float x = armCenterX;
    addBall(mesh, {x, 4.05f, 0.0f}, 0.26f);                                    // shoulder
    addRod(mesh, {x, 4.0f, 0.0f}, {x, 3.25f, 0.0f}, 0.13f);                    // upper arm
    addBall(mesh, {x, 3.2f, 0.0f}, 0.16f);                                     // elbow
    addFrustum(mesh, alongSegment({x, 3.2f, 0.0f}, {x, 2.55f, 0.0f}, 1.0f), 0.14f, 0.12f, 10); // forearm
    addPart(mesh, {x, 2.47f, 0.0f}, {0.3f, 0.18f, 0.3f});                      // hand
    addPart(mesh, {x, 2.27f, -0.1f}, {0.1f, 0.26f, 0.07f});                    // claw fingers
    addPart(mesh, {x, 2.27f, 0.1f}, {0.1f, 0.26f, 0.07f});
    return mesh;
}
