/*
 * Builds the Bullet world, fills it with bodies and advances it in fixed steps. The world object
 * owns all it allocates: bodies and their motion states are found again through Bullet's object
 * array, shapes through a separate list because bodies only point to them. Teardown runs from the
 * users to the used.
 */
#include "GameLogic/Physics/PhysicsWorld.h"

#include <stdexcept>
#include <string>

namespace {

btVector3 toBullet(const glm::vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

btCollisionShape* createShape(int shapeType, const glm::vec3& size)
{
    switch (shapeType) {
    case PhysicsShape::Box:
        return new btBoxShape(toBullet(size));
    case PhysicsShape::Sphere:
        return new btSphereShape(size.x);
    case PhysicsShape::Cylinder:
        return new btCylinderShape(toBullet(size));
    default:
        // Thrown before addRigidBody has stored or allocated anything else, so an unknown type
        // leaves the world unchanged.
        throw std::invalid_argument("unknown physics shape type " + std::to_string(shapeType));
    }
}

// Bullet passes a tick callback only the world, so the function to run travels in the world's user
// info pointer.
void runStepHook(btDynamicsWorld* world, btScalar /*stepSeconds*/)
{
    (*static_cast<std::function<void()>*>(world->getWorldUserInfo()))();
}

} // namespace

PhysicsWorld::PhysicsWorld(glm::vec3 gravity)
{
    collisionConfiguration = new btDefaultCollisionConfiguration(btDefaultCollisionConstructionInfo());
    dispatcher = new btCollisionDispatcher(collisionConfiguration);
    broadphase = new btDbvtBroadphase();
    solver = new btSequentialImpulseConstraintSolver();
    dynamicsWorld = new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, collisionConfiguration);
    dynamicsWorld->setGravity(toBullet(gravity));
}

PhysicsWorld::~PhysicsWorld()
{
    // Removing an object shrinks the array, so counting down keeps the remaining indices valid.
    // The motion state goes first, while the body can still be asked for it.
    for (int i = dynamicsWorld->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = dynamicsWorld->getCollisionObjectArray()[i];
        btRigidBody* body = btRigidBody::upcast(object);
        if (body && body->getMotionState())
            delete body->getMotionState();
        dynamicsWorld->removeCollisionObject(object);
        delete object;
    }
    // Shapes may be deleted only now that no body refers to them.
    for (btCollisionShape*& shape : collisionShapes) {
        delete shape;
        shape = nullptr;
    }
    delete dynamicsWorld;
    delete solver;
    delete broadphase;
    delete dispatcher;
    delete collisionConfiguration;
    // The shape list itself goes with the members.
}

btRigidBody* PhysicsWorld::addRigidBody(const glm::vec3* position, const glm::vec3* size, const float* mass,
                                        int shapeType, glm::vec3 shapeOffset)
{
    btCollisionShape* shape = createShape(shapeType, *size);
    collisionShapes.push_back(shape);
    if (shapeOffset != glm::vec3(0.0f)) {
        // A compound of the one shape, moved. Its inertia comes from its bounds, the shape's own extents, so
        // only the collision geometry moves. It does not own the shape: both are in the list.
        btTransform placement;
        placement.setIdentity();
        placement.setOrigin(toBullet(shapeOffset));
        auto* placed = new btCompoundShape(false, 1);
        placed->addChildShape(placement, shape);
        collisionShapes.push_back(placed);
        shape = placed;
    }

    btVector3 localInertia(0, 0, 0);
    // A static body keeps zero inertia.
    if (*mass != 0.0f)
        shape->calculateLocalInertia(*mass, localInertia);

    btTransform startTransform;
    startTransform.setIdentity();
    startTransform.setOrigin(toBullet(*position));
    auto* motionState = new btDefaultMotionState(startTransform);

    btRigidBody::btRigidBodyConstructionInfo info(*mass, motionState, shape, localInertia);
    auto* body = new btRigidBody(info);
    body->setAngularFactor(btVector3(0, 1, 0));
    dynamicsWorld->addRigidBody(body);
    return body;
}

void PhysicsWorld::stepFrame(double frameSeconds, std::function<void()> beforeEachStep)
{
    // The callback holds the address of this call's parameter, so it must be cleared before
    // returning or a later step would follow a dangling pointer. The final true selects the call
    // before each step rather than after it.
    if (beforeEachStep)
        dynamicsWorld->setInternalTickCallback(runStepHook, &beforeEachStep, true);
    // A 0.04 s frame with nothing carried over runs two steps and keeps about 0.0067 s for the
    // next; a 2 s frame would need 120 steps but gets 30.
    dynamicsWorld->stepSimulation(frameSeconds, physicsStepsPerFrameCap, physicsStepSeconds);
    if (beforeEachStep)
        dynamicsWorld->setInternalTickCallback(nullptr, nullptr, true);
}
