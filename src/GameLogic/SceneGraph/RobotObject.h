#pragma once
// A robot: a kinematic box body that walks its path at half the size of its mesh, with a turning head and two
// swinging arms as children. It does nothing and is not drawn during the first ten seconds of the frame clock.
// A hit stuns it for five seconds with its body simulated; then it waits for a new path.
#include <memory>

#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"

class RobotHeadObject;
class RobotArm;

class RobotObject : public SceneObjectWithPhysics {
public:
    // The robot with its head and arms made but not yet its children (see create). Raises the error of the part
    // whose mesh does not load, or "Failed to load robot body.obj".
    RobotObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& world, glm::vec3 position,
                VkSampler colorSampler, VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap);

    // The way to make a robot: the shared robot, then head, left arm and right arm added as its children, so that
    // the robot is their parent without a second owner. The arguments are the constructor's.
    static std::shared_ptr<RobotObject> create(VkDevice device, VkPhysicalDevice physicalDevice,
                                               VkDescriptorPool descriptorPool,
                                               VkDescriptorSetLayout descriptorSetLayout, VkQueue queue,
                                               PhysicsWorld& world, glm::vec3 position, VkSampler colorSampler,
                                               VkSampler normalSampler, VkCommandPool commandPool,
                                               bool useSynchronization2,
                                               PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap);

    // After ten seconds: the stun timer or one path step, the world matrix by state, then the children.
    void update(const FrameTime* time) override;
    // After ten seconds: the body's materials with the normal pipeline, then the children.
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;
    // Only while the robot is drawn, as the last update's time says: a hidden robot casts no shadow.
    void renderShadow(ShadowMap* shadowMap, SpotLight* light) override;

    virtual int getState();
    // Back to following the stored path, with the body kinematic.
    virtual void startMoving();

    // Declared in this order so that they are released right arm, left arm, head.
    std::shared_ptr<RobotHeadObject> head;
    std::shared_ptr<RobotArm> leftArm;
    std::shared_ptr<RobotArm> rightArm;
    float stunTimer = -1.0f; // the total time at which the running stun began; -1 without one

private:
    bool inPlay_ = false; // the last update's total time was past the start time
};

// Robots take part in the play from this total time on (seconds, strictly after it).
constexpr float robotStartTime = 10.0f;
// A stun ends in the first update strictly more than this many seconds after it began.
constexpr float robotStunDuration = 5.0f;
