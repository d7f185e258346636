/*
 * Keeps a textured mesh at a fixed spot in the camera's view and turns left clicks into stunned
 * robots. Each update rebuilds the world matrix from the camera, while shoot reads the camera
 * itself and needs neither that matrix nor aim. The button state kept between calls of shoot is
 * what separates a new click from a held button, so a release that falls between two calls goes
 * unnoticed.
 */
#include "GameLogic/SceneGraph/GunObject.h"

#include <cmath>
#include <limits>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/Player/CameraForGLFW.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "GameLogic/SceneGraph/ViewAxes.h"
#include "KstLog.h"

namespace {

// The mesh is modelled with its barrel along +x; turned, it points away from the camera (-z).
ThreeMatrixPlacement gunPlacement()
{
    ThreeMatrixPlacement placement;
    // A quarter turn about +y takes (1, 0, 0) to (0, 0, -1).
    placement.rotation = glm::rotate(glm::mat4(1.0f), 1.5707964f, glm::vec3(0.0f, 1.0f, 0.0f));
    placement.scale = glm::scale(glm::mat4(1.0f), glm::vec3(3.0f));
    placement.translation = glm::translate(glm::mat4(1.0f), glm::vec3(-0.1f, 0.1f, 0.0f));
    return placement;
}

TexturedObjectRecipe gunRecipe(VkSampler colorSampler, VkSampler normalSampler)
{
    TexturedObjectRecipe recipe;
    recipe.meshPath = "assets/meshes/waterGun.obj";
    recipe.meshError = "Failed to load gun.obj";
    recipe.threeMatrixPlacement = gunPlacement();
    recipe.color = {"", colorSampler};
    recipe.normalMap = {"assets/textures/WaterGun_Normal.dds", normalSampler};
    return recipe;
}

} // namespace

GunObject::GunObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                     VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
                     VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                     PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, Student::CameraForGLFW& camera,
                     ShadowMap& shadowMap)
    : SceneObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue), camera(camera)
{
    buildTexturedObject(*this, gunRecipe(colorSampler, normalSampler),
                        {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
}

void GunObject::update(const FrameTime* time)
{
    const ViewAxes axes = viewAxesOf(camera);
    aim = axes.ahead;
    // For a camera at (0, 2, 5) looking along -z with +y up, this gives (0, 2, 5) + (0, 0, -1) +
    // (0.5, -0.5, 0) = (0.5, 1.5, 4).
    const glm::vec3 gunPosition = camera.position + axes.ahead + 0.5f * (axes.right - axes.up);
    // The basis turns the mesh about its own origin first and the translation follows; in the
    // other order the position itself would be rotated.
    worldMatrix = glm::translate(glm::mat4(1.0f), gunPosition) * axes.basis();
    updateChildren(time);
}

void GunObject::render(VkCommandBuffer, VkPipeline, VkPipeline, VkPipeline normalPipeline, VkPipeline,
                       const FrameTime*)
{
    drawMaterials(normalPipeline);
}

void GunObject::renderShadow(ShadowMap*, SpotLight*) {}

void GunObject::shoot(GLFWwindow* window, std::vector<std::shared_ptr<RobotObject>> robots)
{
    const int button = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT);
    if (previousLeftButton == GLFW_RELEASE && button == GLFW_PRESS) {
        // In view space x and y measure how far a robot's centre lies from the line of sight, so
        // they compare directly with the hit box, and a negative z means in front.
        const glm::mat4 view = glm::lookAtRH(camera.position, camera.position + camera.front, camera.up);
        // The largest float lets the first robot that qualifies win. With two at z = -4 and z =
        // -9, best goes to -4 and then to -9; at equal z the earlier one in the list stays chosen.
        float best = std::numeric_limits<float>::max();
        std::shared_ptr<RobotObject> chosen;
        for (const std::shared_ptr<RobotObject>& robot : robots) {
            const glm::vec4 v = view * glm::vec4(robot->physicsObject->getPosition(), 1.0f);
            // The camera looks along -z: the smallest z is the farthest robot in the prism.
            if (std::abs(v.x) < robot->hitBox.x && std::abs(v.y) < robot->hitBox.y && v.z < 0.0f && v.z < best) {
                chosen = robot;
                best = v.z;
            }
        }
        if (chosen) {
            KST_LOG("HIT");
            chosen->setState(NodeState::Stunned);
        }
    }
    // Stored after a miss as well, or a button still held would count as a new press on the next
    // call.
    previousLeftButton = button;
}
