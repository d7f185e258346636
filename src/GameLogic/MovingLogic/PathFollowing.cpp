// SceneObject::followPath: the body walks along the stored path at one world unit per second.
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "GameLogic/NavGraph/NavGraphNode.h"
#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/SceneGraph/SceneObject.h"

void SceneObject::followPath(const FrameTime* time)
{
    if (!moving || pathIndex >= path.size() || !physicsObject || !physicsObject->body)
        return;
    btRigidBody* body = physicsObject->body;
    btMotionState* motionState = body->getMotionState();
    btTransform transform;
    motionState->getWorldTransform(transform);

    const glm::vec2 goal = path[pathIndex]->position;
    const glm::vec2 from(static_cast<float>(transform.getOrigin().x()), static_cast<float>(transform.getOrigin().z()));
    const glm::vec2 offset = goal - from;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // The step is also the arrival distance, so a step never carries past a node into the next segment.
    const float step = time->delta;

    glm::vec2 to = goal; // arriving puts the body exactly on the node
    if (distance > step) {
        to = from + offset / distance * step;
    } else {
        ++pathIndex;
        if (pathIndex == path.size()) {
            moving = false;
            setState(NodeState::Physical);
        }
    }
    transform.setOrigin(btVector3(to.x, walkingHeight, to.y));
    motionState->setWorldTransform(transform);
    body->setWorldTransform(transform);
}
