/*
 * Takes a frame from acquiring a swapchain image to presenting it. The order is
 * kstWaitForNextSwapchainImage, kstStartRecordingCommands, the draws, kstEndRecordingCommands,
 * kstPresentCurrentSwapchainImage. The steps pass the image index, the frame slot and the command
 * buffers to each other through the shared State. Each frame makes three submissions to one queue:
 * one waits for the image, one carries the commands, and one signals the semaphore and the fence
 * that the presentation and the next frame wait for.
 */
#include <algorithm>
#include <limits>

#include <GLFW/glfw3.h>

#include "KstLog.h"
#include "KstPipelineInternal.h"
#include "KstState.h"

namespace kst {

namespace {

constexpr uint64_t noTimeout = std::numeric_limits<uint64_t>::max();

void requireInitialized()
{
    if (!state().frameworkInitialized)
        KST_FATAL("Framework not initialized. Ensure to invoke kstInitFramework beforehand!");
}

// Keeps the newest command buffers, one per swapchain image, in case the GPU still reads them.
void freeOldCommandBuffers(State& s)
{
    // At least one is kept even without attachment views. With three views and four buffers, the
    // oldest is freed here and three stay; the new recording then makes four again.
    const size_t keep = std::max<size_t>(s.attachmentViews.size(), 1);
    while (s.recordedCommandBuffers.size() > keep) {
        vkFreeCommandBuffers(s.frameworkDevice, s.frameworkCommandPool, 1, &s.recordedCommandBuffers.front());
        s.recordedCommandBuffers.pop_front();
    }
}

} // namespace

} // namespace kst

// The wait has no timeout, so a call between the fence reset at the frame start and the submission
// in kstPresentCurrentSwapchainImage would never return.
void kstWaitForPreviousFrame()
{
    using namespace kst;
    requireInitialized();
    State& s = state();
    // The only frame slot; its fence stays signalled, for the frame start to wait on and reset.
    KST_CHECK_VK_ON_FAILURE(vkWaitForFences(s.frameworkDevice, 1, &s.frameFences[0], VK_TRUE, noTimeout));
}

// Returns the seconds spent waiting for the fence, acquiring the image and submitting the wait on
// it.
double kstWaitForNextSwapchainImage()
{
    using namespace kst;
    requireInitialized();
    State& s = state();
    retireStalePipelines();
    ++s.frameCounter;
    // With a single slot, the CPU starts a frame only after the GPU has finished the one before.
    s.frameSlot = 0;

    const double start = glfwGetTime();
    KST_CHECK_VK_ON_FAILURE(vkWaitForFences(s.frameworkDevice, 1, &s.frameFences[s.frameSlot], VK_TRUE, noTimeout));
    // Reset only once the wait is over, because a fence must be unsignalled when it is submitted
    // again. The submission in kstPresentCurrentSwapchainImage signals it, so a frame that is
    // begun must also be presented, or the next wait never ends.
    KST_CHECK_VK_ON_FAILURE(vkResetFences(s.frameworkDevice, 1, &s.frameFences[s.frameSlot]));

    const vk::Semaphore imageAvailable(s.imageAvailableSemaphores[s.frameSlot]);
    s.currentImageIndex =
        vk::Device(s.frameworkDevice).acquireNextImageKHR(s.frameworkSwapchain, noTimeout, imageAvailable).value;

    // This batch has no command buffers. Its semaphore wait also holds back work submitted later
    // to the same queue, at the stages in the mask, so the submission of the draws needs no
    // semaphore.
    const vk::PipelineStageFlags waitStage(s.acquireWaitStageMask);
    const auto waitForImage = vk::SubmitInfo{}.setWaitSemaphores(imageAvailable).setWaitDstStageMask(waitStage);
    vk::Queue(s.frameworkQueue).submit(waitForImage);
    return glfwGetTime() - start;
}

void kstStartRecordingCommands()
{
    using namespace kst;
    requireInitialized();
    State& s = state();
    freeOldCommandBuffers(s);

    const vk::Device device(s.frameworkDevice);
    const auto allocateInfo = vk::CommandBufferAllocateInfo{}
                                  .setCommandPool(s.frameworkCommandPool)
                                  .setLevel(vk::CommandBufferLevel::ePrimary)
                                  .setCommandBufferCount(1);
    // The owning form is used for its error name; the frame cycle frees the command buffer itself.
    const vk::CommandBuffer commandBuffer = device.allocateCommandBuffersUnique(allocateInfo).front().release();
    s.recordedCommandBuffers.push_back(commandBuffer);

    commandBuffer.begin({vk::CommandBufferUsageFlagBits::eOneTimeSubmit});
    // The clear values and the framebuffer are both chosen by the acquired image, so the image
    // index must be set before recording starts.
    const std::vector<VkClearValue>& clearValues = s.clearValuesPerImage[s.currentImageIndex];
    VkRenderPassBeginInfo beginInfo{};
    beginInfo.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    beginInfo.renderPass = s.frameworkRenderPass;
    beginInfo.framebuffer = s.swapchainFramebuffers[s.currentImageIndex];
    beginInfo.renderArea = {{0, 0}, s.swapchainExtent};
    beginInfo.clearValueCount = static_cast<uint32_t>(clearValues.size());
    beginInfo.pClearValues = clearValues.data();
    vkCmdBeginRenderPass(commandBuffer, &beginInfo, VK_SUBPASS_CONTENTS_INLINE);
}

// The newest buffer is returned whether or not its recording has ended.
VkCommandBuffer kstGetCurrentCommandBuffer()
{
    const kst::State& s = kst::state();
    if (s.recordedCommandBuffers.empty())
        KST_FATAL("There are no command buffers. Have you called kstStartRecordingCommands beforehand?");
    return s.recordedCommandBuffers.back();
}

void kstCmdBindPipeline(VkCommandBuffer commandBuffer, VkPipelineBindPoint bindPoint, VkPipeline pipeline)
{
    // Resolved as in kstGetLayoutForPipeline, so that the bound pipeline and the layout used for
    // its descriptor sets match.
    vkCmdBindPipeline(commandBuffer, bindPoint, kst::resolveCurrentPipeline(pipeline));
}

VkPipelineLayout kstGetLayoutForPipeline(VkPipeline pipeline)
{
    const VkPipelineLayout layout = kst::findPipelineLayout(kst::resolveCurrentPipeline(pipeline));
    if (layout == VK_NULL_HANDLE)
        KST_FATAL("Couldn't find the VkPipeline passed to kstBindDescriptorSetToPipeline. Is it a valid handle and "
                  "has it been created with kstCreateGraphicsPipeline(...)?");
    return layout;
}

void kstEndRecordingCommands()
{
    using namespace kst;
    requireInitialized();
    const State& s = state();
    if (s.recordedCommandBuffers.empty())
        KST_FATAL("There are no command buffers which could be recording.Have you called kstStartRecordingCommands "
                  "beforehand?");
    const vk::CommandBuffer commandBuffer(s.recordedCommandBuffers.back());
    // The render pass opened by kstStartRecordingCommands has to be closed first, as a command
    // buffer cannot end inside one.
    commandBuffer.endRenderPass();
    commandBuffer.end();
    // No fence is passed here: the one given to the later submission covers all work submitted to
    // the queue before it.
    vk::Queue(s.frameworkQueue).submit(vk::SubmitInfo{}.setCommandBuffers(commandBuffer));
}

void kstPresentCurrentSwapchainImage()
{
    using namespace kst;
    requireInitialized();
    const State& s = state();
    const vk::Queue queue(s.frameworkQueue);
    // Chosen by image and not by frame slot: the presentation may still be using a semaphore after
    // the frame's fence has signalled, until its image is acquired again.
    const vk::Semaphore renderFinished(s.renderFinishedSemaphores[s.currentImageIndex]);
    queue.submit(vk::SubmitInfo{}.setSignalSemaphores(renderFinished), s.frameFences[s.frameSlot]);

    const vk::SwapchainKHR swapchain(s.frameworkSwapchain);
    const auto presentInfo = vk::PresentInfoKHR{}
                                 .setWaitSemaphores(renderFinished)
                                 .setSwapchains(swapchain)
                                 .setImageIndices(s.currentImageIndex);
    (void)queue.presentKHR(presentInfo);
}

uint32_t kstGetCurrentSwapchainImageIndex()
{
    return kst::state().currentImageIndex;
}
