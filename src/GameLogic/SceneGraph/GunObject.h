#pragma once
// The water gun held before the camera: placed from the camera every frame, it carries the spot light, and a
// press of the left mouse button stuns the robot it is aimed at.
#include <cstdint>
#include <memory>
#include <vector>

#include "GameLogic/SceneGraph/SceneObject.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"

struct GLFWwindow;
class RobotObject;

class GunObject : public SceneObject {
public:
    // `camera` is the player's, held without ownership. Raises "Failed to load gun.obj" when the mesh does not load.
    GunObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
              VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
              VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
              PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, Student::CameraForGLFW& camera,
              ShadowMap& shadowMap);

    // One unit ahead of the camera, half a unit right and down, axes along the camera's right, up and back.
    void update(const FrameTime* time) override;
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;
    // The gun casts no shadow.
    void renderShadow(ShadowMap* shadowMap, SpotLight* light) override;

    // On a press of the left mouse button since the previous call: of the robots inside the aiming prism (hit box
    // half sizes across the view, in front of the camera, no range limit) the farthest is stunned.
    void shoot(GLFWwindow* window, std::vector<std::shared_ptr<RobotObject>> robots);

    Student::CameraForGLFW& camera;
    glm::vec3 aim{0.0f};                  // the normalised camera front of the latest update
    int32_t previousLeftButton = 0;       // GLFW_RELEASE; the button as the previous shot check saw it
};
