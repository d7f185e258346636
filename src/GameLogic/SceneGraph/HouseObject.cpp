/*
 * Pairs a cottage mesh with a body in the physics world. The base class receives position, size
 * and mass for the body, while the mesh is built from a recipe with its own placement matrix, and
 * drawing uses only the normal pipeline.
 */
#include "GameLogic/SceneGraph/HouseObject.h"

#include "GameLogic/SceneGraph/SceneryConstruction.h"

HouseObject::HouseObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                         VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& physicsWorld,
                         const glm::vec3& position, const glm::vec3& size, VkSampler colorSampler,
                         VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                         PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, glm::mat4 placement, ShadowMap& shadowMap,
                         const float& mass)
    : SceneObjectWithPhysics(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, physicsWorld,
                             &position, &size, &mass)
{
    // Only placement reaches the recipe, and position and size go to the base constructor, so the
    // caller has to choose them to match if the body is to cover the visible house.
    buildSceneryObject(*this, sceneryRecipe("assets/meshes/Cottage_FREE.obj", "Failed to load house.obj", placement,
                                            {"", colorSampler},
                                            {"assets/textures/Cottage_Clean_Normal.dds", normalSampler}),
                       {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
}

void HouseObject::render(VkCommandBuffer, VkPipeline, VkPipeline, VkPipeline normalPipeline, VkPipeline,
                         const FrameTime*)
{
    drawMaterials(normalPipeline);
}
