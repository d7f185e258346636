// Where the street's objects stand: the walls by their side, the street's quad, extent and body, the pile on the
// scooter, the saucer's flight.
#include <gtest/gtest.h>

#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/SceneGraph/PizzaPile.h"
#include "GameLogic/SceneGraph/ScooterObject.h"
#include "GameLogic/SceneGraph/SpaceshipObject.h"
#include "GameLogic/SceneGraph/StreetNode.h"
#include "GameLogic/SceneGraph/WallObject.h"
#include "StreetObjectFixture.h"

namespace {

const glm::mat4 identity(1.0f);
// 180 divided by pi, for comparing angles measured in radians with a table in degrees.
constexpr float degreesPerRadian = 57.29578f;

// Checks all three components even when one fails. A tolerance of 0 asks for equal values.
void expectNear(const glm::vec3& expected, const glm::vec3& actual, float tolerance, const std::string& what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << what << " component " << i;
}

// glm stores matrices by column, and the fourth column holds the translation.
glm::vec3 translationOf(const glm::mat4& matrix)
{
    return glm::vec3(matrix[3]);
}

// The angle of a rotation about +y, read from the first column.
float angleAboutY(const glm::mat4& matrix)
{
    // That column is (cos, 0, -sin) times the scale. A positive uniform scale cancels in atan2, so
    // the half-size pizzas need no correction. The result lies between -pi and pi, and larger
    // turns come back reduced by whole turns.
    return std::atan2(-matrix[0][2], matrix[0][0]);
}

// Sets only the total time; the other members keep their defaults.
FrameTime at(float total)
{
    FrameTime time;
    time.total = total;
    return time;
}

class StreetObjectPlacement : public StreetObjectTest {};

TEST_F(StreetObjectPlacement, WallsStandOnTheirSidesWhateverTheirBodiesDo)
{
    struct Side {
        int side;
        glm::vec3 position;
        glm::vec3 halfExtents;
        int fixedAxis; // the coordinate every corner of the drawn quad shares
        float fixedValue;
    };
    // Sides 0 and 2 keep z fixed, sides 1 and 3 keep x. Side 7 is none of the four: its matrix
    // stays the identity, so its quad remains at z 0 although the given position is 10 up.
    const Side sides[] = {{0, {0.0f, 10.0f, -65.0f}, {60.0f, 10.0f, 1.0f}, 2, -65.0f},
                          {2, {0.0f, 10.0f, 65.0f}, {60.0f, 10.0f, 1.0f}, 2, 65.0f},
                          {1, {-60.0f, 10.0f, 0.0f}, {1.0f, 10.0f, 65.0f}, 0, -60.0f},
                          {3, {60.0f, 10.0f, 0.0f}, {1.0f, 10.0f, 65.0f}, 0, 60.0f},
                          {7, {0.0f, 10.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 2, 0.0f}};
    for (const Side& side : sides) {
        const std::string what = "side " + std::to_string(side.side);
        const std::shared_ptr<WallObject> wall = makeWall(side.side, side.position, side.halfExtents);
        // The fixed matrix may turn and shift the quad sideways but not lift it: each corner keeps
        // its own y.
        for (const glm::vec3& corner : wall->geometryData.positions) {
            const glm::vec3 placed(wall->fixedModelMatrix * glm::vec4(corner, 1.0f));
            EXPECT_NEAR(side.fixedValue, placed[side.fixedAxis], 1e-4f) << what;
            EXPECT_NEAR(corner.y, placed.y, 1e-4f) << what;
        }
        // Tangents and normals are checked before the matrix is applied, so they are the same for
        // every side.
        for (const glm::vec3& tangent : wall->geometryData.tangents)
            expectNear({1.0f, 0.0f, 0.0f}, tangent, 1e-6f, what + " tangent");
        for (const glm::vec3& normal : wall->geometryData.normals)
            expectNear({0.0f, 0.0f, 1.0f}, normal, 0.0f, what + " normal");

        // The body is moved; neither the world matrix (state 0) nor the drawing follows it.
        btTransform moved;
        // Needed because the default constructor of btTransform leaves its contents unset.
        moved.setIdentity();
        moved.setOrigin(btVector3(5.0, 5.0, 5.0));
        // Written straight into the motion state, where a simulation step would leave its result,
        // so no step is needed.
        wall->physicsObject->body->getMotionState()->setWorldTransform(moved);
        // Has to come before the checks on the matrices, which ask what a frame makes of the moved
        // body.
        drawFrame({wall}, at(1.0f));
        EXPECT_EQ(identity, wall->worldMatrix) << what;
        EXPECT_EQ(wall->fixedModelMatrix, wall->uniforms.modelMatrix) << what;
        EXPECT_EQ(0, wall->state) << what;
        if (side.side == 7) {
            EXPECT_EQ(identity, wall->fixedModelMatrix);
        }
        // The loop above would also accept a quarter turn the other way, since x is -60 in both.
        // These two corners fix the direction: local x 70 must land at z -70, and -70 at 70.
        if (side.side == 1) {
            expectNear({-60.0f, 10.0f, -70.0f}, glm::vec3(wall->fixedModelMatrix * glm::vec4(70.0f, 10.0f, 0.0f, 1.0f)),
                       1e-4f, "corner (70, 10, 0)");
            expectNear({-60.0f, 10.0f, 70.0f}, glm::vec3(wall->fixedModelMatrix * glm::vec4(-70.0f, 10.0f, 0.0f, 1.0f)),
                       1e-4f, "corner (-70, 10, 0)");
        }
    }
}

TEST_F(StreetObjectPlacement, StreetIsDrawnOneUnitAboveItsBodyAndGivesTheGridItsExtent)
{
    const std::shared_ptr<StreetNode> street = makeStreet();
    EXPECT_EQ(glm::vec4(100.0f, 0.0f, 110.0f, 1.0f), street->extent);
    EXPECT_EQ(3u, street->ownedImageViews.size()) << "colour, normal and height map";

    drawFrame({street}, at(1.0f));
    // With an identity model matrix the positions below are world coordinates, which puts the
    // drawn surface at y 1.
    EXPECT_EQ(identity, street->uniforms.modelMatrix);
    // The order of the corners counts too. The extra parentheses keep the macro from splitting the
    // list at its commas.
    EXPECT_EQ((std::vector<glm::vec3>{{-60, 1, -65}, {60, 1, -65}, {60, 1, 65}, {-60, 1, 65}}),
              street->geometryData.positions);
    btVector3 lowest;
    btVector3 highest;
    street->physicsObject->body->getAabb(lowest, highest);
    // The body's top at 0 against the quad at 1 is the one unit in the test's name.
    EXPECT_NEAR(0.0, highest.y(), 0.1) << "the body's top face, up to Bullet's margin";
    EXPECT_NEAR(60.0, highest.x(), 0.1);
    EXPECT_NEAR(65.0, highest.z(), 0.1);
    // An inverse mass of 0 marks a static body in Bullet, one that gravity does not move.
    EXPECT_EQ(0.0, street->physicsObject->body->getInvMass());
}

TEST_F(StreetObjectPlacement, PileStacksFivePizzasOnTheScooterTurnedByAFewDegrees)
{
    const std::shared_ptr<ScooterObject> scooter = makeScooter({3.0f, 1.0f, 5.0f});
    const std::shared_ptr<PizzaPile> pile = makePile();
    // A count of zero or below adds nothing, neither to the scooter nor to the pile.
    createPizzas(*pile, 0, scooter);
    createPizzas(*pile, -2, scooter);
    EXPECT_TRUE(scooter->children.empty());
    EXPECT_TRUE(pile->pizzas.empty());

    createPizzas(*pile, 5, scooter);
    // Both sizes must hold before the loop indexes the two lists.
    ASSERT_EQ(5u, scooter->children.size());
    ASSERT_EQ(5u, pile->pizzas.size());
    // In degrees, equal to 5 times the sine of the index taken in radians: pizza 1 has 5 * 0.84147
    // = 4.2074.
    const float angles[] = {0.0f, 4.2074f, 4.5465f, 0.7056f, -3.7840f};
    // The world matrices read in the loop are worked out during the frame; the local ones are
    // already set.
    drawFrame({scooter}, at(1.0f));
    for (int i = 0; i < 5; ++i) {
        const std::string what = "pizza " + std::to_string(i);
        EXPECT_EQ(scooter->children[i], pile->pizzas[i]) << what;
        const glm::mat4 local = pile->pizzas[i]->localMatrix;
        expectNear({0.0f, 1.0f + 0.1f * i, -0.5f}, translationOf(local), 1e-6f, what);
        // The length of the second column is the scale along y, which a turn about y leaves alone.
        EXPECT_NEAR(0.5f, glm::length(glm::vec3(local[1])), 1e-6f) << what;
        EXPECT_NEAR(angles[i], angleAboutY(local) * degreesPerRadian, 1e-3f) << what;
        // The scooter's position plus the local shift: for pizza 2, (3, 1, 5) + (0, 1.2, -0.5) =
        // (3, 2.2, 4.5).
        expectNear({3.0f, 2.0f + 0.1f * i, 4.5f}, translationOf(pile->pizzas[i]->worldMatrix), 1e-5f, what);
    }
}

TEST_F(StreetObjectPlacement, SaucerFliesForSevenSecondsThenHoversTurningAllTheTime)
{
    const std::shared_ptr<SpaceshipObject> saucer = makeSpaceship();
    float lowest = 1e9f;
    for (const glm::vec3& position : saucer->geometryData.positions)
        lowest = std::min(lowest, position.y);
    // The height is in the vertices themselves, so the world matrices below do not contain it.
    EXPECT_NEAR(10.0f - 0.95f, lowest, 0.01f) << "baked 10 up";

    const FrameTime lastFlying = at(6.99f);
    saucer->update(&lastFlying);
    EXPECT_FALSE(saucer->arrived);
    // The flight is (-2t, t, 4t), here with t 6.99. The turn is t radians, more than one full
    // turn, hence the 2 pi taken off.
    expectNear({-13.98f, 6.99f, 27.96f}, translationOf(saucer->worldMatrix), 1e-4f, "at 6.99 s");
    EXPECT_NEAR(6.99f - 2.0f * glm::pi<float>(), angleAboutY(saucer->worldMatrix), 1e-4f);

    const FrameTime later = at(7.02f);
    saucer->update(&later);
    EXPECT_TRUE(saucer->arrived);
    // Still the place of the last update in flight, not (-14.04, 7.02, 28.08), while the angle has
    // moved on to 7.02. The result thus depends on the update before it.
    expectNear({-13.98f, 6.99f, 27.96f}, translationOf(saucer->worldMatrix), 1e-4f, "at 7.02 s");
    EXPECT_NEAR(7.02f - 2.0f * glm::pi<float>(), angleAboutY(saucer->worldMatrix), 1e-4f);

    // A new saucer, since the first has already arrived; it shows that exactly 7 seconds counts as
    // arrived.
    const std::shared_ptr<SpaceshipObject> atSeven = makeSpaceship();
    const FrameTime seven = at(7.0f);
    atSeven->update(&seven);
    EXPECT_TRUE(atSeven->arrived);

    const auto parent = std::make_shared<SceneNode>();
    // Set by hand because the parent is not updated here. At the same time as before the saucer
    // keeps its place, so the parent's (1, 2, 3) is the whole difference.
    parent->worldMatrix = glm::translate(identity, glm::vec3(1.0f, 2.0f, 3.0f));
    parent->addChild(saucer);
    saucer->update(&later);
    expectNear({-12.98f, 8.99f, 30.96f}, translationOf(saucer->worldMatrix), 1e-4f, "under a parent");
}

} // namespace
