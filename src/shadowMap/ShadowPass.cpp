/*
 * Renders the light's depth image once per call and hands it to the GPU without waiting for the
 * result. All runs share the one command buffer of the ShadowMap, so a run first waits on the
 * fence of the run before it, and only then resets and records again. The caller's ShadowDraws
 * supplies the draw calls; pipeline, viewport and scissor are already set when it is asked. A
 * barrier recorded after the render pass then orders the depth writes before later sampling.
 */
#include "shadowMap/ShadowPass.h"

#include <cstdint>
#include <limits>

#include "KstLog.h"
#include "VulkanKestrel.h"

namespace {

void beginShadowRenderPass(const ShadowMap& shadowMap)
{
    // Depth 1.0 is the far end of the range, so the pipeline's LESS test accepts the first nearer
    // surface, and texels that no triangle covers keep reading as farthest.
    VkClearValue farDepth{};
    farDepth.depthStencil = {1.0f, 0};
    const VkRect2D wholeMap{{0, 0}, {static_cast<uint32_t>(shadowMap.width), static_cast<uint32_t>(shadowMap.height)}};
    VkRenderPassBeginInfo passBegin{};
    passBegin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    passBegin.renderPass = shadowMap.renderPass;
    passBegin.framebuffer = shadowMap.framebuffer;
    passBegin.renderArea = wholeMap;
    passBegin.clearValueCount = 1;
    passBegin.pClearValues = &farDepth;
    vkCmdBeginRenderPass(shadowMap.commandBuffer, &passBegin, VK_SUBPASS_CONTENTS_INLINE);
    const VkViewport viewport{0.0f, 0.0f, static_cast<float>(shadowMap.width), static_cast<float>(shadowMap.height),
                              0.0f, 1.0f};
    // The pipeline declares viewport and scissor as dynamic state, so both have to be in the
    // command buffer before the first draw.
    vkCmdSetViewport(shadowMap.commandBuffer, 0, 1, &viewport);
    vkCmdSetScissor(shadowMap.commandBuffer, 0, 1, &wholeMap);
}

// Depth writes before the main pass's fragment-shader reads.
void makeDepthVisibleToFragmentShaders(const ShadowMap& shadowMap)
{
    VkImageMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    barrier.srcAccessMask = VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
    // Equal layouts mean that no transition takes place; the barrier only orders memory access.
    // The render pass has to leave the image in this layout.
    barrier.oldLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
    barrier.newLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = shadowMap.depthImage;
    barrier.subresourceRange = {VK_IMAGE_ASPECT_DEPTH_BIT, 0, 1, 0, 1};
    // Depth may be written by the early or the late tests, so both stages are in the source mask;
    // with one missing, writes made there would not be covered.
    vkCmdPipelineBarrier(shadowMap.commandBuffer,
                         VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT,
                         VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_DEPENDENCY_BY_REGION_BIT, 0, nullptr, 0, nullptr, 1,
                         &barrier);
}

} // namespace

void waitForShadowPass(const ShadowMap& shadowMap)
{
    // The fence is created signalled, so the very first wait returns at once. Waiting leaves it
    // signalled, so repeated calls do not block.
    KST_CHECK_VK_ON_FAILURE_OR_FATAL(
        vkWaitForFences(shadowMap.device, 1, &shadowMap.fence, VK_TRUE, std::numeric_limits<uint64_t>::max()),
        "Waiting for the previous frame's shadow pass failed");
}

// A failure of any checked step is fatal: the next frame would wait for ever on a fence that no submission signals.
void runShadowPass(ShadowMap& shadowMap, ShadowDraws& draws)
{
    waitForShadowPass(shadowMap);
    // The order is fixed: a fence may not be reset while its submission is pending, and
    // vkQueueSubmit needs it unsignalled.
    KST_CHECK_VK_ON_FAILURE_OR_FATAL(vkResetFences(shadowMap.device, 1, &shadowMap.fence),
                                     "Unable to reset the fence of the shadow pass");
    // Allowed only because the wait above proved that the GPU has finished with this buffer.
    vkResetCommandBuffer(shadowMap.commandBuffer, 0);
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    vkBeginCommandBuffer(shadowMap.commandBuffer, &begin);
    beginShadowRenderPass(shadowMap);
    vkCmdBindPipeline(shadowMap.commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, shadowMap.pipeline);
    draws.record(shadowMap);
    vkCmdEndRenderPass(shadowMap.commandBuffer);
    makeDepthVisibleToFragmentShaders(shadowMap);
    KST_CHECK_VK_ON_FAILURE_OR_FATAL(vkEndCommandBuffer(shadowMap.commandBuffer),
                                     "Unable to record the commands of the shadow pass");

    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &shadowMap.commandBuffer;
    // No semaphore is involved: the barrier takes effect for work submitted later to the same
    // queue, so the main pass has to be submitted after this.
    KST_CHECK_VK_ON_FAILURE_OR_FATAL(vkQueueSubmit(shadowMap.queue, 1, &submit, shadowMap.fence),
                                     "Unable to submit the shadow pass");
}
