#pragma once
// The scene graph's node: a local and a world matrix, an optional rigid body and ordered children.
// Every node lives in a shared pointer; a parent owns its children, a child only refers to its parent.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <vulkan/vulkan.h>

#include "shadowMap/ShadowMap.h"
#include "shadowMap/SpotLight.h"

namespace Physics {
class PhysicsObject;
}
namespace Student {
class CameraForGLFW;
}

// The frame clock, in seconds of glfwGetTime as 32-bit floats.
struct FrameTime {
    float start = 0.0f;
    float current = 0.0f;
    float last = 0.0f;
    float delta = 0.0f; // current - last
    float total = 0.0f; // current - start
};

// How a node with a body follows it; the values are used as plain numbers.
namespace NodeState {
constexpr int Stunned = 0;
constexpr int AwaitingPath = 1;
constexpr int FollowingPath = 2; // body kinematic, world matrix from the body
constexpr int Physical = 3;      // body simulated, world matrix from the body
} // namespace NodeState

class SceneNode : public std::enable_shared_from_this<SceneNode> {
public:
    SceneNode() = default;
    virtual ~SceneNode() = default;
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    virtual glm::mat4 getLocalMatrix();
    virtual glm::mat4 getWorldMatrix();
    // 2 makes the body kinematic and keeps it awake; every value is stored.
    virtual void setState(int state);
    // World matrix by state (or parent x local without a body), then the children in order.
    virtual void update(const FrameTime* time);
    // Raises std::bad_weak_ptr, changing nothing, when this node is not owned by a shared pointer.
    virtual void addChild(std::shared_ptr<SceneNode> child);
    virtual void updateCameraUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize,
                                      const FrameTime* time);
    virtual void updateLightUniforms(ShadowMap shadowMap, SpotLight light);
    virtual void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                        VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time);
    virtual void renderShadow(ShadowMap* shadowMap, SpotLight* light);

    void setParent(const std::shared_ptr<SceneNode>& newParent);

    std::weak_ptr<SceneNode> parent;
    std::shared_ptr<Physics::PhysicsObject> physicsObject;
    glm::mat4 worldMatrix{1.0f};
    glm::mat4 localMatrix{1.0f};
    std::vector<std::shared_ptr<SceneNode>> children;
    int state = NodeState::Stunned;

protected:
    // The forwarding forms, for overrides that draw first and then hand the call on.
    void updateChildren(const FrameTime* time);
    void renderChildren(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                        VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time);
    // parent's world x local; just local without a parent.
    glm::mat4 worldFromParent(const glm::mat4& local);
    // The body moved by the game (kinematic, kept awake) or simulated again; a kinematic body is released at
    // rest.
    void makeBodyKinematic();
    void makeBodyDynamic();
};
