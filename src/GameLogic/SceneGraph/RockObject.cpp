/*
 * Builds a rock as two separate things, a box body and a textured mesh, and draws the mesh. The
 * base constructor receives the position, size and mass for the body; the scenery recipe then
 * receives the placement for the mesh.
 */
#include "GameLogic/SceneGraph/RockObject.h"

#include "GameLogic/SceneGraph/SceneryConstruction.h"

RockObject::RockObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                       VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& physicsWorld,
                       const glm::vec3& position, const glm::vec3& size, VkSampler colorSampler,
                       VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                       PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, glm::mat4 placement, ShadowMap& shadowMap,
                       const float& mass)
    : SceneObjectWithPhysics(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, physicsWorld,
                             &position, &size, &mass)
{
    // The placement is independent of the body's position and size, so a rock that is moved or
    // resized needs both changed, or its picture and its collision box come apart.
    buildSceneryObject(*this, sceneryRecipe("assets/meshes/rocks.obj", "Failed to load rock.obj", placement, {"", colorSampler},
                                            {"assets/textures/rocks_Normal.dds", normalSampler}),
                       {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
}

void RockObject::render(VkCommandBuffer, VkPipeline, VkPipeline, VkPipeline normalPipeline, VkPipeline,
                        const FrameTime*)
{
    drawMaterials(normalPipeline);
}
