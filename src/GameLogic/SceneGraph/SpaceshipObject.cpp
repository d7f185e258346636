/*
 * Builds the saucer from a fixed recipe and moves it by time alone, without a physics body. update
 * derives the local matrix from total time, so the path until arrival does not depend on the frame
 * rate; flightMatrix carries the last position over into the hover. render draws once per material
 * set and does not go on to the children.
 */
#include "GameLogic/SceneGraph/SpaceshipObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/SceneGraph/TexturedConstruction.h"

namespace {

constexpr float flightSeconds = 7.0f;
const glm::vec3 yAxis(0.0f, 1.0f, 0.0f);

TexturedObjectRecipe spaceshipRecipe(VkSampler colorSampler, VkSampler metallicSampler, VkSampler normalSampler)
{
    TexturedObjectRecipe recipe;
    recipe.meshPath = "assets/meshes/UFO.obj";
    recipe.meshError = "Failed to load ufo.obj";
    ThreeMatrixPlacement placement;
    placement.rotation = glm::rotate(glm::mat4(1.0f), 1.5707964f, yAxis);
    // A lift straight up adds no sideways offset, which update's spin about y would swing in a
    // circle.
    placement.translation = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 10.0f, 0.0f));
    recipe.threeMatrixPlacement = placement;
    recipe.color = {"", colorSampler};
    recipe.metallic = TextureSlot{"assets/textures/UFO_Metal_Metallic.dds", metallicSampler};
    recipe.normalMap = {"assets/textures/UFO_Metal_Normal.dds", normalSampler};
    return recipe;
}

} // namespace

SpaceshipObject::SpaceshipObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                                 VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
                                 VkSampler metallicSampler, VkSampler normalSampler, VkCommandPool commandPool,
                                 bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2,
                                 ShadowMap& shadowMap)
    : SceneObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue)
{
    buildTexturedObject(*this, spaceshipRecipe(colorSampler, metallicSampler, normalSampler),
                        {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
}

void SpaceshipObject::update(const FrameTime* time)
{
    const float t = time->total;
    // At t = 2 the offset is (-4, 2, 8). From 7 on the matrix keeps its last value, close to (-14,
    // 7, 28) at ordinary frame rates, or the identity if the first update comes that late.
    if (t < flightSeconds)
        flightMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(-2.0f * t, t, 4.0f * t));
    else
        arrived = true;
    // The rotation is multiplied on the right, so it acts before the flight and spins the mesh
    // about its own y axis rather than the world's.
    localMatrix = glm::rotate(flightMatrix, t, yAxis);
    worldMatrix = worldFromParent(localMatrix);
}

void SpaceshipObject::render(VkCommandBuffer, VkPipeline, VkPipeline specularPipeline, VkPipeline, VkPipeline,
                             const FrameTime*)
{
    drawMaterials(specularPipeline);
}
