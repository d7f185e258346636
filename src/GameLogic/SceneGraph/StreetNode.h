#pragma once
// The ground: one grass-and-gravel quad over a static box body, and the size of the navigation grid.
#include <cstdint>
#include <vector>

#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"

// The street's physics quad (its extent) and the render quad's index list.
extern std::vector<Vertex> streetVertices;
extern std::vector<uint32_t> streetIndices;

class StreetNode : public SceneObjectWithPhysics {
public:
    StreetNode(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
               VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& world, VkSampler colorSampler,
               VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
               PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap* shadowMap,
               glm::vec3 position = glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3 halfExtents = glm::vec3(60.0f, 1.0f, 65.0f),
               float mass = 0.0f);

    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;

    // (size along x, 0, size along z, cell size 1) of streetVertices: (100, 0, 110, 1).
    glm::vec4 extent{0.0f};
};

// The extent of a set of vertices: (maxX - minX, 0, maxZ - minZ, 1).
glm::vec4 extentOfVertices(const std::vector<Vertex>& vertices);
