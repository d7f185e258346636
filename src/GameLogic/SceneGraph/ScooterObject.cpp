/*
 * Builds a scooter from a fixed recipe on top of a box body and draws it with the specular
 * pipeline. The base constructor makes the body first, then the recipe's mesh and textures are
 * built, and the state is set to physical last. The recipe asks for a single set, and render
 * relies on that by binding descriptorSet instead of going through the material sets.
 */
#include "GameLogic/SceneGraph/ScooterObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/SceneGraph/TexturedConstruction.h"

namespace {

TexturedObjectRecipe scooterRecipe(VkSampler colorSampler, VkSampler metallicSampler, VkSampler normalSampler)
{
    TexturedObjectRecipe recipe;
    recipe.meshPath = "assets/meshes/Scooter.obj";
    recipe.meshError = "Failed to load scooter.obj";
    // Shrinks the mesh alone: a point at 1 lands at 0.4. The body takes size as passed, so size
    // must be given for the scaled mesh.
    recipe.placement = glm::scale(glm::mat4(1.0f), glm::vec3(0.4f));
    recipe.fixedFactors = MaterialFactors{0.1f, 0.2f, 1.0f, 32.0f};
    recipe.color = {"assets/textures/KR51BaseColor.dds", colorSampler};
    recipe.metallic = TextureSlot{"assets/textures/KR51Metallic.dds", metallicSampler};
    recipe.normalMap = {"assets/textures/KR51Normal.dds", normalSampler};
    recipe.singleSet = true;
    return recipe;
}

} // namespace

ScooterObject::ScooterObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                             VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& physicsWorld,
                             const glm::vec3& position, const glm::vec3& size, VkSampler colorSampler,
                             VkSampler metallicSampler, VkSampler normalSampler, VkCommandPool commandPool,
                             bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2,
                             ShadowMap& shadowMap, const float& mass)
    : SceneObjectWithPhysics(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, physicsWorld,
                             &position, &size, &mass)
{
    buildTexturedObject(*this, scooterRecipe(colorSampler, metallicSampler, normalSampler),
                        {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
    state = NodeState::Physical;
}

void ScooterObject::render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                           VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time)
{
    // Recorded into the framework's current command buffer; commandBuffer is used here just to
    // pass on to the children.
    drawGeometry(specularPipeline, geometryBuffers, descriptorSet, 1);
    renderChildren(commandBuffer, hudPipeline, specularPipeline, normalPipeline, normalHeightPipeline, time);
}
