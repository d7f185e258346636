#pragma once
// A tree of one of four kinds; the kind picks the mesh and the one texture used as colour and normal map.
#include <string>

#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"

class TreeObject : public SceneObjectWithPhysics {
public:
    // position and size: the box body's origin and half extents; placement is baked into the mesh; mass 0 is a
    // static body. The kind is used only here.
    TreeObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
               VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& physicsWorld,
               const glm::vec3& position, const glm::vec3& size, VkSampler colorSampler, VkSampler normalSampler,
               VkCommandPool commandPool, bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2,
               glm::mat4 placement, ShadowMap& shadowMap, int kind, const float& mass);

    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;

    // Kinds 0 to 3 have meshes of their own; any other kind shares kind 0's mesh.
    static std::string getMeshPath(int kind);
    // The texture of a kind; any other kind has one of its own, unlike its mesh.
    static std::string getTexturePath(int kind);
};
