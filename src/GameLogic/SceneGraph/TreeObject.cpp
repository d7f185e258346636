/*
 * Builds and draws a tree whose look depends on an integer kind. The constructor turns the kind
 * into a mesh path and a texture path, packs them with the placement into a scenery recipe and
 * leaves the loading to the shared scenery construction. The kind is not stored, so a tree cannot
 * change its look afterwards.
 */
#include "GameLogic/SceneGraph/TreeObject.h"

#include "GameLogic/SceneGraph/SceneryConstruction.h"

std::string TreeObject::getMeshPath(int kind)
{
    // The file numbers do not follow the kinds: kind 2 is tree6 and kind 3 is tree5. Kind 0 is
    // served by the default branch.
    switch (kind) {
    case 1:
        return "assets/meshes/tree4.obj";
    case 2:
        return "assets/meshes/tree6.obj";
    case 3:
        return "assets/meshes/tree5.obj";
    default:
        return "assets/meshes/tree10.obj";
    }
}

std::string TreeObject::getTexturePath(int kind)
{
    // Must stay in step with the switch in getMeshPath, since a texture fits its own mesh: kind 1
    // pairs 4_tree.dds with tree4.obj. A kind of 7 gets tree10.obj with tree10_diffuse.dds.
    switch (kind) {
    case 0:
        return "assets/textures/10_tree.dds";
    case 1:
        return "assets/textures/4_tree.dds";
    case 2:
        return "assets/textures/6_tree.dds";
    case 3:
        return "assets/textures/5_tree.dds";
    default:
        return "assets/textures/tree10_diffuse.dds";
    }
}

TreeObject::TreeObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                       VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& physicsWorld,
                       const glm::vec3& position, const glm::vec3& size, VkSampler colorSampler,
                       VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                       PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, glm::mat4 placement, ShadowMap& shadowMap,
                       int kind, const float& mass)
    : SceneObjectWithPhysics(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, physicsWorld,
                             &position, &size, &mass)
{
    const std::string meshPath = getMeshPath(kind);
    const std::string texture = getTexturePath(kind);
    // The material's own texture name is not used; the kind's file is loaded twice, as colour and as normal map.
    buildSceneryObject(*this,
                       sceneryRecipe(meshPath, "Failed to load tree model from " + meshPath, placement,
                                     {texture, colorSampler}, {texture, normalSampler}),
                       {commandPool, useSynchronization2, cmdPipelineBarrier2}, shadowMap);
}

void TreeObject::render(VkCommandBuffer, VkPipeline, VkPipeline, VkPipeline normalPipeline, VkPipeline,
                        const FrameTime*)
{
    // Only the pipeline is passed on; the command buffer, the other pipelines and the time have no
    // part in drawing a tree.
    drawMaterials(normalPipeline);
}
