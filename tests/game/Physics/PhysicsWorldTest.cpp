// The physics world and the body handle: shapes, mass, the turn-only-about-y rule, reading back through the
// motion state, resting contact and the order of the tear-down.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/Physics/PhysicsWorld.h"

namespace {

// The same gravity for all the worlds here: 10 downwards along y, a whole number that converts
// exactly and can be compared without tolerance.
const glm::vec3 gameGravity(0.0f, -10.0f, 0.0f);

// addRigidBody takes its vectors and mass by pointer. Taking them by value here lets the tests
// pass temporaries, whose copies live until the call returns.
btRigidBody* addBody(PhysicsWorld& world, glm::vec3 position, glm::vec3 size, float mass, int shapeType,
                     glm::vec3 shapeOffset = glm::vec3(0.0f))
{
    return world.addRigidBody(&position, &size, &mass, shapeType, shapeOffset);
}

// A tolerance of 0 demands exact equality. The default suits values that stay in double precision,
// while results that involve floats such as 0.2f are given 1e-6. The three checks do not stop the
// test, so all differing components are reported.
void expectVector(const btVector3& actual, const btVector3& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

TEST(PhysicsWorldTest, GravityIsTheGivenVector)
{
    PhysicsWorld world(gameGravity);
    expectVector(world.dynamicsWorld->getGravity(), btVector3(0, -10, 0), 0.0);
}

TEST(PhysicsWorldTest, MassZeroMakesAStaticBodyWithoutInertia)
{
    PhysicsWorld world(gameGravity);
    btRigidBody* body = addBody(world, glm::vec3(0.0f), glm::vec3(1.0f), 0.0f, PhysicsShape::Box);
    EXPECT_TRUE(body->isStaticObject());
    // Bullet stores the inverse of the mass, and 0 stands for a body that no force can move.
    EXPECT_EQ(body->getInvMass(), 0.0);
    expectVector(body->getLocalInertia(), btVector3(0, 0, 0), 0.0);
}

TEST(PhysicsWorldTest, DynamicBoxGetsTheInertiaOfItsFullExtents)
{
    PhysicsWorld world(gameGravity);
    // The size holds half extents, so the edges are 2.5, 3 and 2.5. About x this gives 15.25 / 12,
    // roughly 1.271, and about y 12.5 / 12, roughly 1.042. Taking the half extents for whole edges
    // would give a quarter of these values.
    btRigidBody* body = addBody(world, glm::vec3(0.0f), glm::vec3(1.25f, 1.5f, 1.25f), 1.0f, PhysicsShape::Box);
    EXPECT_FALSE(body->isStaticOrKinematicObject());
    EXPECT_EQ(body->getInvMass(), 1.0);
    // A solid box of 2.5 x 3 x 2.5 and mass 1: I = m / 12 * (the two other edges squared, summed).
    expectVector(body->getLocalInertia(),
                 btVector3((9.0 + 6.25) / 12.0, (6.25 + 6.25) / 12.0, (9.0 + 6.25) / 12.0), 1e-6);
}

TEST(PhysicsWorldTest, EveryBodyTurnsOnlyAboutY)
{
    PhysicsWorld world(gameGravity);
    for (int shapeType : {PhysicsShape::Box, PhysicsShape::Sphere, PhysicsShape::Cylinder})
        for (float mass : {0.0f, 1.0f}) {
            // Bodies of all shapes and both masses collect in the one world. That does no harm,
            // since the simulation is never stepped here.
            btRigidBody* body = addBody(world, glm::vec3(0.0f), glm::vec3(1.0f), mass, shapeType);
            // Bullet multiplies changes of the angular velocity by this factor, so the zeros
            // suppress turning about x and z. The rule must hold for static bodies too, not just
            // for those with mass.
            expectVector(body->getAngularFactor(), btVector3(0, 1, 0), 0.0);
        }
}

// One shape as it is requested and as it should come out: the size passed in, Bullet's own type
// number, and half the edges of the box that encloses it.
struct ShapeCase {
    int shapeType;
    glm::vec3 size;
    int bulletShapeType;
    btVector3 aabbHalfExtents;
};

TEST(PhysicsWorldTest, SizeIsAHalfExtentOrTheSphereRadius)
{
    // In the sphere's row the second and third sizes are deliberately different from the first:
    // the expected 0.5 on all axes shows that they are ignored and that x alone is the radius.
    const ShapeCase cases[] = {
        {PhysicsShape::Box, glm::vec3(60.0f, 1.0f, 65.0f), BOX_SHAPE_PROXYTYPE, btVector3(60, 1, 65)},
        {PhysicsShape::Sphere, glm::vec3(0.5f, 7.0f, 9.0f), SPHERE_SHAPE_PROXYTYPE, btVector3(0.5, 0.5, 0.5)},
        {PhysicsShape::Cylinder, glm::vec3(0.2f, 1.0f, 0.2f), CYLINDER_SHAPE_PROXYTYPE,
         btVector3(0.2f, 1.0f, 0.2f)},
    };
    PhysicsWorld world(gameGravity);
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.shapeType);
        const glm::vec3 position(1.0f, 2.0f, 3.0f);
        // The body is not turned, so its enclosing box lies along the axes and can be compared
        // directly with the half extents.
        btRigidBody* body = addBody(world, position, c.size, 1.0f, c.shapeType);
        const btCollisionShape* shape = body->getCollisionShape();
        EXPECT_EQ(shape->getShapeType(), c.bulletShapeType);
        // Without an offset the body uses the shape itself, and the world lists it last because it
        // was just added.
        EXPECT_EQ(world.collisionShapes.back(), shape);

        btVector3 aabbMin, aabbMax;
        shape->getAabb(body->getWorldTransform(), aabbMin, aabbMax);
        // The difference of the corners is the full edge, hence the factor 2; the midpoint on the
        // next line must be the body's position.
        expectVector(aabbMax - aabbMin, 2.0 * c.aabbHalfExtents, 1e-6);
        expectVector((aabbMax + aabbMin) * 0.5, btVector3(1, 2, 3), 1e-6);
    }
    EXPECT_EQ(world.collisionShapes.size(), 3u);
    // The cylinder was added third, which makes the cast valid. Axis 1 is y, so cylinders stand
    // upright.
    EXPECT_EQ(static_cast<const btCylinderShape*>(world.collisionShapes[2])->getUpAxis(), 1);
}

// A robot's box, raised a unit within its body: only the collision geometry moves.
TEST(PhysicsWorldTest, ShapeOffsetMovesTheShapeWithinTheBodyAndKeepsItsOriginAndInertia)
{
    PhysicsWorld world(gameGravity);
    const glm::vec3 halfExtents(1.25f, 1.5f, 1.25f);
    // The same box without an offset, kept as the reference for the inertia.
    const btRigidBody* centred = addBody(world, glm::vec3(0.0f), halfExtents, 1.0f, PhysicsShape::Box);
    Physics::PhysicsObject raised;
    // The box's centre lies one unit above the body's origin, at y = 0.5 + 1 = 1.5. With a half
    // height of 1.5 it reaches from 0 to 3, while x runs over 1 ± 1.25 and z over 3 ± 1.25, which
    // gives the corners expected below.
    raised.body = addBody(world, glm::vec3(1.0f, 0.5f, 3.0f), halfExtents, 1.0f, PhysicsShape::Box,
                          glm::vec3(0.0f, 1.0f, 0.0f));

    EXPECT_EQ(raised.getPosition(), glm::vec3(1.0f, 0.5f, 3.0f));
    expectVector(raised.body->getCenterOfMassPosition(), btVector3(1, 0.5, 3), 1e-9);
    // The inertia has to be that of the box about its own centre. Moving the geometry must not
    // change how the body answers to being turned.
    expectVector(raised.body->getLocalInertia(), centred->getLocalInertia(), 1e-9);
    btVector3 aabbMin, aabbMax;
    raised.body->getCollisionShape()->getAabb(raised.body->getWorldTransform(), aabbMin, aabbMax);
    expectVector(aabbMin, btVector3(-0.25, 0, 1.75), 1e-6);
    expectVector(aabbMax, btVector3(2.25, 3, 4.25), 1e-6);
    // The box and the compound that places it, both the world's to free.
    ASSERT_EQ(world.collisionShapes.size(), 3u);
    // Index 0 is the centred body's box. For the raised body the inner box comes first and the
    // compound around it second; the body itself uses the compound.
    EXPECT_EQ(world.collisionShapes[1]->getShapeType(), BOX_SHAPE_PROXYTYPE);
    EXPECT_EQ(world.collisionShapes[2], raised.body->getCollisionShape());
}

TEST(PhysicsWorldTest, UnknownShapeTypeIsRefusedWithoutAddingAnything)
{
    PhysicsWorld world(gameGravity);
    // Type 3 is not one of the known shapes. The two checks below make sure that the exception
    // leaves neither a shape nor a body behind in the world.
    EXPECT_THROW(addBody(world, glm::vec3(0.0f), glm::vec3(1.0f), 1.0f, 3), std::invalid_argument);
    EXPECT_TRUE(world.collisionShapes.empty());
    EXPECT_EQ(world.dynamicsWorld->getNumCollisionObjects(), 0);
}

TEST(PhysicsObjectTest, ModelMatrixOfAnUnturnedBodyIsItsTranslation)
{
    PhysicsWorld world(gameGravity);
    Physics::PhysicsObject object;
    // The object only points at the body; the world created it and frees it.
    object.body = addBody(world, glm::vec3(3.0f, 1.0f, 5.0f), glm::vec3(1.0f), 1.0f, PhysicsShape::Box);
    const glm::mat4 model = object.getModelMatrix();
    EXPECT_EQ(model, glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, 1.0f, 5.0f)));
    // glm stores matrices by column, so index 3 is the fourth column, which holds the translation.
    EXPECT_EQ(model[3], glm::vec4(3.0f, 1.0f, 5.0f, 1.0f));
}

TEST(PhysicsObjectTest, ModelMatrixIsTranslationTimesRotation)
{
    PhysicsWorld world(gameGravity);
    Physics::PhysicsObject object;
    object.body = addBody(world, glm::vec3(0.0f), glm::vec3(1.0f), 1.0f, PhysicsShape::Box);
    btTransform turned(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(3, 1, 5));
    // The turn is written straight into the motion state, where getModelMatrix reads it, so no
    // simulation step is needed.
    object.body->getMotionState()->setWorldTransform(turned);

    // The order matters: the body is turned about its own origin and then moved. The other way
    // round, the quarter turn would also swing the position from (3, 1, 5) to (5, 1, -3).
    const glm::mat4 expected = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, 1.0f, 5.0f)),
                                           glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 model = object.getModelMatrix();
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(model[column][row], expected[column][row], 1e-6) << column << "," << row;
}

TEST(PhysicsObjectTest, PositionIsTheMotionStateOriginNarrowedToFloat)
{
    PhysicsWorld world(gameGravity);
    Physics::PhysicsObject object;
    // Floats widened to double and narrowed again come back unchanged, so exact equality is right
    // here.
    object.body = addBody(world, glm::vec3(0.1f, 0.2f, 0.3f), glm::vec3(1.0f), 1.0f, PhysicsShape::Box);
    EXPECT_EQ(object.getPosition(), glm::vec3(0.1f, 0.2f, 0.3f));

    // Doubles that are no floats come back as the nearest floats.
    btTransform transform(btQuaternion::getIdentity(), btVector3(0.1, 0.2, 0.3));
    object.body->getMotionState()->setWorldTransform(transform);
    EXPECT_EQ(object.getPosition(), glm::vec3(0.1f, 0.2f, 0.3f));

    // The body's own transform is not what is read.
    object.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(9, 9, 9)));
    // Had the body's transform been read, this would be (9, 9, 9).
    EXPECT_EQ(object.getPosition(), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(object.getModelMatrix()[3], glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

// One falling body. The sign of the offset matters for its resting height: a shape raised within
// the body lets the body's origin sink lower.
struct FallCase {
    const char* name;
    int shapeType;
    glm::vec3 halfExtents;
    float z; // the ground ends at z = 10
    glm::vec3 shapeOffset;
};

// The ground's top is at y = 0.5; a body dropped onto it rests with its bottom there and stays. Its centre is
// past the ground's edge, so only the turn-only-about-y rule keeps it from tipping over and falling off.
TEST(PhysicsWorldTest, DroppedBodyComesToRestOnAStaticBox)
{
    // The centres lie 0.2 and 0.05 past the edge at z = 10, but part of each bottom is still above
    // the ground: the boxes begin at 9.7 and the cylinder at 9.85. Gravity therefore pulls them
    // over the edge while the ground still carries them.
    const FallCase cases[] = {
        {"box", PhysicsShape::Box, glm::vec3(0.5f, 0.5f, 0.5f), 10.2f, glm::vec3(0.0f)},
        {"player's cylinder", PhysicsShape::Cylinder, glm::vec3(0.2f, 1.0f, 0.2f), 10.05f, glm::vec3(0.0f)},
        {"box raised within its body", PhysicsShape::Box, glm::vec3(0.5f, 0.5f, 0.5f), 10.2f,
         glm::vec3(0.0f, 0.5f, 0.0f)},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world(gameGravity);
        // Mass 0 makes the ground static. Its half height of 0.5 around y = 0 puts the top at 0.5.
        addBody(world, glm::vec3(0.0f), glm::vec3(10.0f, 0.5f, 10.0f), 0.0f, PhysicsShape::Box);
        Physics::PhysicsObject falling;
        falling.body = addBody(world, glm::vec3(0.3f, 4.0f, c.z), c.halfExtents, 1.0f, c.shapeType, c.shapeOffset);
        // Bullet would otherwise put a resting body to sleep and stop simulating it, and the last
        // two seconds would no longer show that the contact holds.
        falling.body->forceActivationState(DISABLE_DEACTIVATION);

        // Ground top plus half height minus offset: 0.5 + 0.5 = 1 for the box, 0.5 + 1 = 1.5 for
        // the cylinder, and 0.5 + 0.5 - 0.5 = 0.5 for the raised box.
        const float restingY = 0.5f + c.halfExtents.y - c.shapeOffset.y;
        const int steps = 600; // ten seconds
        for (int step = 0; step < steps; ++step) {
            // The time passed equals the fixed step and one substep is allowed, so each call
            // advances the simulation by one step of 1/60 second.
            world.dynamicsWorld->stepSimulation(1.0 / 60.0, 1, 1.0 / 60.0);
            const glm::vec3 p = falling.getPosition();
            // Stops at the first step that yields NaN or infinity, so the step number in the
            // message is where it began.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "step " << step;
            if (step >= steps - 120) { // the last two seconds
                ASSERT_NEAR(p.y, restingY, 0.02f) << "step " << step;
            }
        }
        EXPECT_NEAR(falling.body->getLinearVelocity().length(), 0.0, 1e-3);
        const glm::mat4 model = falling.getModelMatrix();
        // The y component of the body's own up axis: 1 while it stands upright, smaller once it
        // tilts. Turning about y does not change it.
        EXPECT_NEAR(model[1][1], 1.0f, 1e-5f) << "the body tipped over";
    }
}

// Bullet's aligned allocations (bodies, motion states, shapes, world, solver) go through these while a
// TearDownLog is alive, so the order in which the world frees its objects can be read back.
class TearDownLog {
public:
    TearDownLog()
    {
        // Set before the hooks are installed, because they are static functions without a context
        // argument and reach the log through this pointer alone. That also means just one log may
        // be alive at a time.
        instance = this;
        btAlignedAllocSetCustomAligned(&allocate, &release);
    }
    ~TearDownLog()
    {
        // Null pointers bring back Bullet's default functions. Whatever was allocated while the
        // log was active must be freed by then, since the default release cannot take memory from
        // posix_memalign.
        btAlignedAllocSetCustomAligned(nullptr, nullptr);
        instance = nullptr;
    }
    // A copy would clear the shared pointer and the hooks when destroyed, while the first log is
    // still in use.
    TearDownLog(const TearDownLog&) = delete;
    TearDownLog& operator=(const TearDownLog&) = delete;

    // The freed pointers that are among those of interest, in the order they were freed.
    std::vector<const void*> freedAmong(const std::set<const void*>& ofInterest) const
    {
        // Bullet frees internal blocks of its own as well. Filtering keeps the relative order of
        // the interesting ones and leaves out the rest.
        std::vector<const void*> result;
        std::copy_if(freed.begin(), freed.end(), std::back_inserter(result),
                     [&](const void* p) { return ofInterest.count(p) != 0; });
        return result;
    }

private:
    static void* allocate(size_t size, int alignment)
    {
        void* memory = nullptr;
        // posix_memalign accepts only powers of two that are multiples of the pointer size, so a
        // smaller alignment such as 4 is raised to that size. On failure it returns an error
        // number, and nothing is recorded.
        if (posix_memalign(&memory, std::max<size_t>(alignment, sizeof(void*)), size) != 0)
            return nullptr;
        instance->allocated.insert(memory);
        return memory;
    }
    static void release(void* memory)
    {
        // Releasing null is allowed and would only add meaningless entries to the order.
        if (!memory)
            return;
        instance->freed.push_back(memory);
        // Memory from before the log existed came from Bullet's own allocator; leaving it is harmless here.
        if (instance->allocated.erase(memory))
            std::free(memory);
    }

    static TearDownLog* instance;
    // Blocks handed out by this log and not yet released; it decides which pointers may go to
    // std::free.
    std::set<const void*> allocated;
    // Addresses in the order of release. The memory behind them is gone, so they serve for
    // comparison and must not be dereferenced.
    std::vector<const void*> freed;
};

TearDownLog* TearDownLog::instance = nullptr;

TEST(PhysicsWorldTest, TearDownFreesBodiesLastFirstThenShapesThenTheWorld)
{
    // Declared before the world, so the hooks are in place for the world's first allocation and
    // are removed only after its last release.
    TearDownLog log;
    std::vector<const void*> expected;
    std::set<const void*> ofInterest;
    {
        // The inner block ends the world's life before the comparison below, while the log is
        // still there to be asked.
        PhysicsWorld world(gameGravity);
        std::vector<btRigidBody*> bodies;
        bodies.push_back(addBody(world, glm::vec3(0.0f), glm::vec3(10.0f, 0.5f, 10.0f), 0.0f, PhysicsShape::Box));
        bodies.push_back(addBody(world, glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.5f), 1.0f, PhysicsShape::Sphere));
        bodies.push_back(addBody(world, glm::vec3(2.0f, 3.0f, 0.0f), glm::vec3(0.2f, 1.0f, 0.2f), 1.0f,
                                 PhysicsShape::Cylinder));
        // The offset adds a compound to the tear-down, so four bodies make five shapes: box,
        // sphere, cylinder, box and compound.
        bodies.push_back(addBody(world, glm::vec3(-2.0f, 3.0f, 0.0f), glm::vec3(0.5f), 1.0f, PhysicsShape::Box,
                                 glm::vec3(0.0f, 0.5f, 0.0f)));
        world.dynamicsWorld->stepSimulation(1.0 / 60.0, 1, 1.0 / 60.0);

        // The expected order has to be collected while the objects still exist. Bodies go in
        // reverse order of creation, each preceded by its motion state, which is reached through
        // the body.
        for (auto body = bodies.rbegin(); body != bodies.rend(); ++body) {
            expected.push_back((*body)->getMotionState());
            expected.push_back(*body);
        }
        // Shapes come after all bodies, because bodies refer to them, and in the order in which
        // they were added.
        for (const btCollisionShape* shape : world.collisionShapes)
            expected.push_back(shape);
        // The dynamics world refers to the solver and so goes first. In all, 8 entries for bodies,
        // 5 for shapes and these 2 make 15.
        expected.push_back(world.dynamicsWorld);
        expected.push_back(world.solver);
        ofInterest.insert(expected.begin(), expected.end());
    }
    EXPECT_EQ(log.freedAmong(ofInterest), expected);
}

} // namespace
