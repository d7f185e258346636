/*
 * Renders the depth of a list of meshes into the shadow map with one command buffer that is
 * recorded anew on each call. The shadow map's fence guards that buffer: a call first waits for
 * the previous submission, then records and submits, and returns without waiting for the GPU.
 */
#include "ShadowPass.h"

#include <cstdint>
#include <limits>

#include "KstLog.h"
#include "VulkanKestrel.h"

void renderShadowMap(ShadowMap& shadowMap, const std::vector<MeshDraw>& draws)
{
    VkDevice device = shadowMap.device;
    // The command buffer may not be reset while the GPU still executes it. The very first call
    // needs a fence that is already signalled, or this wait would not end.
    KST_CHECK_VK_ON_FAILURE(
        vkWaitForFences(device, 1, &shadowMap.fence, VK_TRUE, std::numeric_limits<uint64_t>::max()));
    // vkQueueSubmit requires an unsignalled fence.
    KST_CHECK_VK_ON_FAILURE(vkResetFences(device, 1, &shadowMap.fence));

    VkCommandBuffer commandBuffer = shadowMap.commandBuffer;
    vkResetCommandBuffer(commandBuffer, 0);
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(commandBuffer, &begin);

    VkClearValue farDepth{};
    // 1.0 is the far end of the viewport's 0 to 1 depth range, so cleared texels count as farthest
    // from the light.
    farDepth.depthStencil = {1.0f, 0};
    const VkRect2D wholeMap{{0, 0}, {uint32_t(shadowMap.width), uint32_t(shadowMap.height)}};
    VkRenderPassBeginInfo passBegin{};
    passBegin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    passBegin.renderPass = shadowMap.renderPass;
    passBegin.framebuffer = shadowMap.framebuffer;
    passBegin.renderArea = wholeMap;
    passBegin.clearValueCount = 1;
    passBegin.pClearValues = &farDepth;
    vkCmdBeginRenderPass(commandBuffer, &passBegin, VK_SUBPASS_CONTENTS_INLINE);
    const VkViewport viewport{0.0f, 0.0f, float(shadowMap.width), float(shadowMap.height), 0.0f, 1.0f};
    vkCmdSetViewport(commandBuffer, 0, 1, &viewport);
    vkCmdSetScissor(commandBuffer, 0, 1, &wholeMap);
    for (const MeshDraw& draw : draws) {
        vkCmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, shadowMap.pipelineLayout, 0, 1,
                                &draw.set, 0, nullptr);
        kstCmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, shadowMap.pipeline);
        bindMeshStreams(commandBuffer, draw.geometry);
        vkCmdDrawIndexed(commandBuffer, draw.geometry.numberOfIndices, 1, 0, 0, 0);
    }
    vkCmdEndRenderPass(commandBuffer);
    vkEndCommandBuffer(commandBuffer);

    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commandBuffer;
    // The fence signals when the GPU is done; until then the draws' buffers and descriptor sets
    // must stay alive and unchanged.
    KST_CHECK_VK_ON_FAILURE(vkQueueSubmit(shadowMap.queue, 1, &submit, shadowMap.fence));
}
