#include "ShadowPass.h"

#include <cstring>
#include <stdexcept>

#include "VulkanKestrel.h"

VkBuffer createIdentityUniformBuffer()
{
    uint8_t block[288]{};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(block + 0, identity, sizeof(identity));
    std::memcpy(block + 176, identity, sizeof(identity));
    return kstCreateHostCoherentBufferWithData(block, sizeof(block), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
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

void runShadowPass(ShadowMap& shadowMap, VkDescriptorSet set, const GeometryBuffers& geometry)
{
    VkDevice device = shadowMap.device;
    if (vkWaitForFences(device, 1, &shadowMap.fence, VK_TRUE, UINT64_MAX) != VK_SUCCESS ||
        vkResetFences(device, 1, &shadowMap.fence) != VK_SUCCESS)
        throw std::runtime_error("shadow fence not usable");
    VkCommandBuffer commandBuffer = shadowMap.commandBuffer;
    vkResetCommandBuffer(commandBuffer, 0);
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    vkBeginCommandBuffer(commandBuffer, &begin);

    VkClearValue clear{};
    clear.depthStencil = {1.0f, 0};
    VkRenderPassBeginInfo passBegin{};
    passBegin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    passBegin.renderPass = shadowMap.renderPass;
    passBegin.framebuffer = shadowMap.framebuffer;
    passBegin.renderArea = {{0, 0}, {uint32_t(shadowMap.width), uint32_t(shadowMap.height)}};
    passBegin.clearValueCount = 1;
    passBegin.pClearValues = &clear;
    vkCmdBeginRenderPass(commandBuffer, &passBegin, VK_SUBPASS_CONTENTS_INLINE);
    vkCmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, shadowMap.pipeline);
    const VkViewport viewport{0, 0, float(shadowMap.width), float(shadowMap.height), 0, 1};
    vkCmdSetViewport(commandBuffer, 0, 1, &viewport);
    vkCmdSetScissor(commandBuffer, 0, 1, &passBegin.renderArea);
    vkCmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, shadowMap.pipelineLayout, 0, 1, &set, 0,
                            nullptr);
    const VkBuffer streams[] = {geometry.positionsBuffer, geometry.normalsBuffer, geometry.textureCoordinatesBuffer,
                                geometry.tangentsBuffer};
    const VkDeviceSize offsets[] = {0, 0, 0, 0};
    vkCmdBindVertexBuffers(commandBuffer, 0, 4, streams, offsets);
    vkCmdBindIndexBuffer(commandBuffer, geometry.indicesBuffer, 0, VK_INDEX_TYPE_UINT32);
    vkCmdDrawIndexed(commandBuffer, geometry.numberOfIndices, 1, 0, 0, 0);
    vkCmdEndRenderPass(commandBuffer);
    vkEndCommandBuffer(commandBuffer);

    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commandBuffer;
    if (vkQueueSubmit(shadowMap.queue, 1, &submit, shadowMap.fence) != VK_SUCCESS ||
        vkWaitForFences(device, 1, &shadowMap.fence, VK_TRUE, UINT64_MAX) != VK_SUCCESS)
        throw std::runtime_error("shadow pass not run");
}
