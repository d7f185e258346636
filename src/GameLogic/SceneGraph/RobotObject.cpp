#include "GameLogic/SceneGraph/RobotObject.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/SceneGraph/RobotArm.h"
#include "GameLogic/SceneGraph/RobotHeadObject.h"
#include "GameLogic/SceneGraph/RobotPartRecipe.h"

namespace {

const glm::vec3 robotHalfExtents(1.25f, 1.5f, 1.25f);
const float robotMass = 1.0f;
// The box stands on the street's top face (y = 0) while the body is at the walking height. Centred on the body,
// it reached a unit into the street, and a stunned robot's simulated box was pushed up out of it by that unit.
const glm::vec3 robotBoxOffset(0.0f, robotHalfExtents.y - walkingHeight, 0.0f);

// The bottom face of the box, the robot's foot, grips the street, so that a robot pushed at walking speed stops
// within a second. With Bullet's friction of 0.5 on both sides (0.25 together) it slid on for two, and a box that
// may turn only about y bears its weight on one corner of its foot and pivots about it without end, since
// nothing resists a turn about that corner. Spinning friction resists it, with the mean lever of a square foot's
// points about its centre (0.383 of its side). Bullet applies spinning friction only together with rolling
// friction, which the body's turn about y alone leaves without effect.
const float robotFootFriction = 2.0f;
const float robotFootSpinningFriction = robotFootFriction * 0.383f * 2.0f * robotHalfExtents.x;

void gripTheStreet(btRigidBody& body)
{
    body.setFriction(robotFootFriction);
    body.setSpinningFriction(robotFootSpinningFriction);
    body.setRollingFriction(robotFootSpinningFriction);
}

// The mesh is drawn at half its size, placed and turned like the body.
glm::mat4 halfScaleModelOf(Physics::PhysicsObject& body)
{
    return body.getModelMatrix() * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
}

// Robots do nothing and are not drawn until then.
bool robotsInPlayAt(const FrameTime* time)
{
    return time->total > robotStartTime;
}

} // namespace

RobotObject::RobotObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                         VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& world,
                         glm::vec3 position, VkSampler colorSampler, VkSampler normalSampler,
                         VkCommandPool commandPool, bool useSynchronization2,
                         PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap)
    : SceneObjectWithPhysics(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, world, &position,
                             &robotHalfExtents, &robotMass, robotBoxOffset)
{
    head = std::make_shared<RobotHeadObject>(device, physicalDevice, descriptorPool, descriptorSetLayout, queue,
                                             colorSampler, normalSampler, commandPool, useSynchronization2,
                                             cmdPipelineBarrier2, shadowMap);
    leftArm = std::make_shared<RobotArm>(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, "left",
                                         colorSampler, normalSampler, commandPool, useSynchronization2,
                                         cmdPipelineBarrier2, shadowMap);
    rightArm = std::make_shared<RobotArm>(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, "right",
                                          colorSampler, normalSampler, commandPool, useSynchronization2,
                                          cmdPipelineBarrier2, shadowMap);
    buildTexturedObject(*this,
                        robotPartRecipe("body.obj", "Failed to load robot body.obj", 64.0f, colorSampler,
                                        normalSampler),
                        {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
    uniforms.objectColor = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    hitBox = glm::vec3(1.25f, 5.0f, 1.25f);
    setState(NodeState::FollowingPath);
    gripTheStreet(*physicsObject->body);
}

std::shared_ptr<RobotObject> RobotObject::create(VkDevice device, VkPhysicalDevice physicalDevice,
                                                 VkDescriptorPool descriptorPool,
                                                 VkDescriptorSetLayout descriptorSetLayout, VkQueue queue,
                                                 PhysicsWorld& world, glm::vec3 position, VkSampler colorSampler,
                                                 VkSampler normalSampler, VkCommandPool commandPool,
                                                 bool useSynchronization2,
                                                 PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2,
                                                 ShadowMap& shadowMap)
{
    const auto robot = std::make_shared<RobotObject>(device, physicalDevice, descriptorPool, descriptorSetLayout,
                                                     queue, world, position, colorSampler, normalSampler, commandPool,
                                                     useSynchronization2, cmdPipelineBarrier2, shadowMap);
    robot->addChild(robot->head);
    robot->addChild(robot->leftArm);
    robot->addChild(robot->rightArm);
    return robot;
}

void RobotObject::update(const FrameTime* time)
{
    inPlay_ = robotsInPlayAt(time);
    if (!inPlay_)
        return;

    if (state == NodeState::Stunned) {
        if (stunTimer < 0.0f)
            stunTimer = time->total;
        if (time->total - stunTimer > robotStunDuration) {
            setState(NodeState::AwaitingPath);
            stunTimer = -1.0f;
        }
    } else {
        followPath(time);
    }

    if (state == NodeState::Stunned || state == NodeState::Physical) {
        makeBodyDynamic();
        worldMatrix = halfScaleModelOf(*physicsObject);
    } else if (state == NodeState::FollowingPath) {
        worldMatrix = halfScaleModelOf(*physicsObject);
    }
    updateChildren(time);
}

void RobotObject::render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                         VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time)
{
    if (!robotsInPlayAt(time))
        return;
    drawMaterials(normalPipeline);
    renderChildren(commandBuffer, hudPipeline, specularPipeline, normalPipeline, normalHeightPipeline, time);
}

void RobotObject::renderShadow(ShadowMap* shadowMap, SpotLight* light)
{
    if (inPlay_)
        SceneObjectWithPhysics::renderShadow(shadowMap, light);
}

int RobotObject::getState()
{
    return state;
}

void RobotObject::startMoving()
{
    setState(NodeState::FollowingPath);
}
