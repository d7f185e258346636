/*
 * Makes the ground: a textured quad with a box body, drawn with the normal pipeline. Two outlines
 * exist side by side: streetVertices, from which extent is computed, and the larger quad that is
 * uploaded and drawn. The quad borrows streetIndices, so the corners of both must keep the same
 * order. The constructor fills no material sets, so colour and shadow draws both use
 * descriptorSet.
 */
#include "GameLogic/SceneGraph/StreetNode.h"

#include <algorithm>
#include <limits>

#include "descriptorSetHandling/DescriptorSets.h"

// Built once at start-up by the lambda: a rectangle 100 by 110 at y = 1, its corners running round
// the edge.
std::vector<Vertex> streetVertices = [] {
    std::vector<Vertex> corners(4);
    corners[0].position = {-50.0f, 1.0f, -55.0f};
    corners[1].position = {50.0f, 1.0f, -55.0f};
    corners[2].position = {50.0f, 1.0f, 55.0f};
    corners[3].position = {-50.0f, 1.0f, 55.0f};
    return corners;
}();

// Both triangles run counterclockwise seen from above: for 1, 0, 3 the edge cross product is (0,
// 11000, 0), pointing up.
std::vector<uint32_t> streetIndices = {1, 0, 3, 3, 2, 1};

namespace {

// The drawn quad is 20 units wider and longer than streetVertices; the textures repeat ten times per side.
GeometryData streetQuad()
{
    GeometryData quad;
    quad.positions = {{-60.0f, 1.0f, -65.0f}, {60.0f, 1.0f, -65.0f}, {60.0f, 1.0f, 65.0f}, {-60.0f, 1.0f, 65.0f}};
    quad.indices = streetIndices;
    quad.normals.assign(4, glm::vec3(0.0f, 1.0f, 0.0f));
    // One repeat covers 120 / 10 = 12 units in x and 130 / 10 = 13 in z; coordinates above 1 need
    // samplers that repeat.
    quad.textureCoordinates = {{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
    quad.tangents.assign(4, glm::normalize(glm::vec3(1.0f, 0.0f, 0.0f)));
    return quad;
}

} // namespace

glm::vec4 extentOfVertices(const std::vector<Vertex>& vertices)
{
    // The bounds start inside out, so the first vertex replaces all four. streetVertices gives 50
    // - (-50) = 100 and 55 - (-55) = 110, hence (100, 0, 110, 1). An empty list leaves the bounds
    // inverted and the differences overflow to minus infinity, so pass at least one vertex.
    float minX = std::numeric_limits<float>::max();
    float minZ = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max();
    float maxZ = -std::numeric_limits<float>::max();
    for (const Vertex& vertex : vertices) {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minZ = std::min(minZ, vertex.position.z);
        maxZ = std::max(maxZ, vertex.position.z);
    }
    return {maxX - minX, 0.0f, maxZ - minZ, 1.0f};
}

StreetNode::StreetNode(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                       VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& world,
                       VkSampler colorSampler, VkSampler normalSampler, VkCommandPool commandPool,
                       bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap* shadowMap,
                       glm::vec3 position, glm::vec3 halfExtents, float mass)
    : SceneObjectWithPhysics(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, world, &position,
                             &halfExtents, &mass)
{
    geometryData = streetQuad();
    geometryBuffers = createAndUploadIntoGpuMemory(geometryData);
    uniformBuffer = createUniformBuffer();
    applyFactors(uniforms, {0.2f, 0.8f, 0.3f, 32.0f});

    const DdsUploadArgs upload{commandPool, useSynchronization2, cmdPipelineBarrier2};
    const VkImageView baseColor = loadOwnedDdsTexture(*this, upload, "assets/textures/GrassGravel01_1K_BaseColor.dds");
    const VkImageView normalMap = loadOwnedDdsTexture(*this, upload, "assets/textures/GrassGravel01_1K_Normal.dds");
    // Uploaded so that the file must be there, though no shader samples it.
    loadOwnedDdsTexture(*this, upload, "assets/textures/GrassGravel01_1K_Height.dds");

    descriptorSet = allocateDescriptorSet(device, descriptorPool, descriptorSetLayout);
    writeTwoTextureSet(*this, descriptorSet, baseColor, colorSampler, normalMap, normalSampler, *shadowMap);
    // Taken from streetVertices, so it is 100 by 110 and not the drawn 120 by 130.
    extent = extentOfVertices(streetVertices);
}

void StreetNode::render(VkCommandBuffer, VkPipeline, VkPipeline, VkPipeline normalPipeline, VkPipeline,
                        const FrameTime*)
{
    drawGeometry(normalPipeline, geometryBuffers, descriptorSet, 1);
}
