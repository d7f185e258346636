/*
 * Builds a pizza from its mesh, a normal map and fixed material factors, and draws it. The
 * constructor sets up the scene object first, then hands a freshly filled recipe to
 * buildTexturedObject along with the shadow map.
 */
#include "GameLogic/SceneGraph/PizzaObject.h"

#include "GameLogic/SceneGraph/TexturedConstruction.h"

namespace {

TexturedObjectRecipe pizzaRecipe(VkSampler colorSampler, VkSampler normalSampler)
{
    TexturedObjectRecipe recipe;
    recipe.meshPath = "assets/meshes/pizza.obj";
    recipe.meshError = "Failed to load pizza.obj";
    // The fourth factor is the slot that robotPartRecipe fills with its shininess: 2 here, against
    // 32 or 64 for the robot's parts.
    recipe.fixedFactors = MaterialFactors{0.2f, 0.8f, 0.1f, 2.0f};
    recipe.color = {"", colorSampler};
    recipe.normalMap = {"assets/textures/paper_0025_normal_opengl_4k.dds", normalSampler};
    return recipe;
}

} // namespace

PizzaObject::PizzaObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                         VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
                         VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                         PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap)
    : SceneObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue)
{
    buildTexturedObject(*this, pizzaRecipe(colorSampler, normalSampler),
                        {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
}

void PizzaObject::render(VkCommandBuffer, VkPipeline, VkPipeline, VkPipeline normalPipeline, VkPipeline,
                         const FrameTime*)
{
    // The call is not handed on to children, so a node added under a pizza is not drawn from here,
    // unlike under RobotArm.
    drawMaterials(normalPipeline);
}
