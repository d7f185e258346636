/*
 * Provides what a test needs to run one shadow pass: an identity uniform buffer, a triangle and a
 * single draw. The draw is wrapped in a ShadowDraws object, whose record() puts it into the shadow
 * map's command buffer.
 */
#include "ShadowPass.h"

#include "GameLogic/SceneGraph/UniformBlock.h"
#include "VulkanKestrel.h"
#include "geometry/GeometryDraw.h"
#include "shadowMap/ShadowPass.h"

namespace {

class OneShadowDraw : public ShadowDraws {
public:
    OneShadowDraw(VkDescriptorSet set, const GeometryBuffers& geometry) : set_(set), geometry_(geometry) {}
    void record(ShadowMap& shadowMap) override
    {
        recordGeometryDraw(shadowMap.commandBuffer, shadowMap.pipelineLayout, shadowMap.pipeline, set_, geometry_, 1);
    }

private:
    VkDescriptorSet set_;
    // Held by reference, so the geometry must outlive this object.
    const GeometryBuffers& geometry_;
};

} // namespace

VkBuffer createIdentityUniformBuffer()
{
    UniformBlock block;
    // Identity matrices leave positions unchanged, so the triangle's z of 0.5 is also its depth.
    // The caller destroys the buffer.
    block.lightSpaceMatrix = glm::mat4(1.0f);
    block.modelMatrix = glm::mat4(1.0f);
    return kstCreateHostCoherentBufferWithData(&block, sizeof(block), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
}

GeometryData shadowCasterTriangle()
{
    GeometryData triangle;
    // Counter-clockwise as seen on the map (Vulkan's y points down), so the back-face culling keeps it.
    triangle.positions = {{-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.0f, -0.5f, 0.5f}};
    triangle.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    triangle.textureCoordinates = {{0, 0}, {1, 0}, {0.5f, 1}};
    triangle.tangents = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    triangle.indices = {0, 1, 2};
    return triangle;
}

void runShadowPassWithOneDraw(ShadowMap& shadowMap, VkDescriptorSet set, const GeometryBuffers& geometry)
{
    OneShadowDraw draw(set, geometry);
    runShadowPass(shadowMap, draw);
    // After this wait the caller may sample the map or destroy the geometry.
    waitForShadowPass(shadowMap);
}
