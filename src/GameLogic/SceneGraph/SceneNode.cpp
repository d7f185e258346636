/*
 * Carries the per-frame calls down a tree of nodes and settles where each node stands. update sets
 * a node's own world matrix first, from its body by state or else from its parent, and then visits
 * the children, whose matrices build on it. A body changes hands between game and simulation:
 * setState takes it over at once for FollowingPath, while update releases it for Physical.
 */
#include "GameLogic/SceneGraph/SceneNode.h"

#include <btBulletDynamicsCommon.h>

#include "GameLogic/Physics/PhysicsObject.h"

namespace {

// Bullet gives a kinematic body the speed and turn of its last move, and until its next step places it from where
// that move began at that speed; released, the body starts at rest where the game put it.
void startAtRest(btRigidBody& body)
{
    const btVector3 none(0, 0, 0);
    body.setLinearVelocity(none);
    body.setAngularVelocity(none);
    body.setInterpolationLinearVelocity(none);
    body.setInterpolationAngularVelocity(none);
    body.setInterpolationWorldTransform(body.getWorldTransform());
}

} // namespace

glm::mat4 SceneNode::getLocalMatrix()
{
    return localMatrix;
}

glm::mat4 SceneNode::getWorldMatrix()
{
    return worldMatrix;
}

void SceneNode::setState(int newState)
{
    // The other states leave the body's flags alone, so after setState(Physical) the body stays
    // kinematic until the next update.
    if (newState == NodeState::FollowingPath && physicsObject)
        makeBodyKinematic();
    state = newState;
}

void SceneNode::update(const FrameTime* time)
{
    // A node with a body ignores its parent and local matrix here. In the Stunned and AwaitingPath
    // states its world matrix keeps its last value.
    if (physicsObject) {
        if (state == NodeState::Physical) {
            makeBodyDynamic();
            worldMatrix = physicsObject->getModelMatrix();
        } else if (state == NodeState::FollowingPath) {
            worldMatrix = physicsObject->getModelMatrix();
        }
    } else if (!parent.expired()) {
        // Without a body or a living parent this is skipped, so a root keeps the world matrix it
        // was given.
        worldMatrix = worldFromParent(getLocalMatrix());
    }
    updateChildren(time);
}

void SceneNode::addChild(std::shared_ptr<SceneNode> child)
{
    // Taken before the child is touched, so that a throw leaves both nodes as they were.
    const std::shared_ptr<SceneNode> self = shared_from_this();
    child->setParent(self);
    // The move empties child, so it has to come after setParent. Nothing checks for duplicates: a
    // child added twice is updated and drawn twice.
    children.push_back(std::move(child));
}

void SceneNode::updateCameraUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize,
                                     const FrameTime* time)
{
    for (const std::shared_ptr<SceneNode>& child : children)
        child->updateCameraUniforms(camera, screenSize, time);
}

void SceneNode::updateLightUniforms(ShadowMap shadowMap, SpotLight light)
{
    // Both arguments are passed by value, so they are copied again for each child at each level.
    for (const std::shared_ptr<SceneNode>& child : children)
        child->updateLightUniforms(shadowMap, light);
}

void SceneNode::render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                       VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time)
{
    renderChildren(commandBuffer, hudPipeline, specularPipeline, normalPipeline, normalHeightPipeline, time);
}

void SceneNode::renderShadow(ShadowMap* shadowMap, SpotLight* light)
{
    for (const std::shared_ptr<SceneNode>& child : children)
        child->renderShadow(shadowMap, light);
}

void SceneNode::setParent(const std::shared_ptr<SceneNode>& newParent)
{
    // Sets the child's side only; without addChild the node is in no children list and gets no
    // calls from the parent.
    parent = newParent;
}

void SceneNode::updateChildren(const FrameTime* time)
{
    // The list must not change during this loop: a child whose update adds or removes a sibling
    // would invalidate the iteration.
    for (const std::shared_ptr<SceneNode>& child : children)
        child->update(time);
}

void SceneNode::renderChildren(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                               VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time)
{
    for (const std::shared_ptr<SceneNode>& child : children)
        child->render(commandBuffer, hudPipeline, specularPipeline, normalPipeline, normalHeightPipeline, time);
}

void SceneNode::makeBodyKinematic()
{
    btRigidBody* body = physicsObject->body;
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet puts bodies that rest for a while to sleep; this state exempts the body.
    body->setActivationState(DISABLE_DEACTIVATION);
}

void SceneNode::makeBodyDynamic()
{
    btRigidBody* body = physicsObject->body;
    // Read before the flag is cleared. update calls this every frame in the Physical state, and
    // only the first call after a release may reset the speeds; otherwise the body would be
    // stopped each frame and never build up a fall.
    const bool released = body->isKinematicObject();
    body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(ACTIVE_TAG);
    if (released)
        startAtRest(*body);
}

glm::mat4 SceneNode::worldFromParent(const glm::mat4& local)
{
    // The lock keeps the parent alive while its matrix is read. That matrix is whatever the parent
    // last stored, so parents have to be updated before their children.
    const std::shared_ptr<SceneNode> owner = parent.lock();
    return owner ? owner->getWorldMatrix() * local : local;
}
