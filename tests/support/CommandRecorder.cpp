/*
 * Defines four Vulkan entry points that note their arguments in one shared record and then call
 * the next definition of the same name. Binds update a per-command-buffer memory of the current
 * pipeline and set; a draw copies that memory into its own entry, so a later bind does not alter
 * draws already noted. The functions in the recorded namespace read, empty or hook into the same
 * record.
 */
#include "CommandRecorder.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

struct Records {
    std::vector<RecordedDraw> draws;
    // The latest binding per command buffer, overwritten by each new bind and read when a draw is
    // recorded.
    std::unordered_map<VkCommandBuffer, VkPipeline> boundPipelines;
    std::unordered_map<VkCommandBuffer, VkDescriptorSet> boundSets;
    std::vector<RecordedPresent> presents;
    std::function<void(uint32_t)> beforePresent;
};

Records& records()
{
    static Records state;
    return state;
}

// The loader's function of that name, which this program's definition hides.
template <typename Function>
Function loaderFunction(const char* name)
{
    // RTLD_NEXT searches the libraries loaded after this program; an ordinary lookup would find
    // the definition below and make it call itself.
    void* function = dlsym(RTLD_NEXT, name);
    if (!function)
        throw std::runtime_error(std::string("the Vulkan loader has no ") + name);
    return reinterpret_cast<Function>(function);
}

} // namespace

namespace recorded {

const std::vector<RecordedDraw>& draws()
{
    return records().draws;
}

std::vector<RecordedDraw> drawsInto(VkCommandBuffer commandBuffer)
{
    std::vector<RecordedDraw> into;
    for (const RecordedDraw& draw : records().draws)
        if (draw.commandBuffer == commandBuffer)
            into.push_back(draw);
    return into;
}

int presents()
{
    return static_cast<int>(records().presents.size());
}

const std::vector<RecordedPresent>& presentedImages()
{
    return records().presents;
}

void clear()
{
    // The remembered bindings and the hook survive, so a draw recorded after a clear still reports
    // a pipeline bound before it.
    records().draws.clear();
    records().presents.clear();
}

void setBeforePresent(std::function<void(uint32_t imageIndex)> hook)
{
    records().beforePresent = std::move(hook);
}

} // namespace recorded

extern "C" {

VKAPI_ATTR void VKAPI_CALL vkCmdBindPipeline(VkCommandBuffer commandBuffer, VkPipelineBindPoint pipelineBindPoint,
                                             VkPipeline pipeline)
{
    // Looked up once, on the first call; a missing function therefore throws at that call and not
    // at program start.
    static const auto next = loaderFunction<PFN_vkCmdBindPipeline>("vkCmdBindPipeline");
    if (pipelineBindPoint == VK_PIPELINE_BIND_POINT_GRAPHICS)
        records().boundPipelines[commandBuffer] = pipeline;
    next(commandBuffer, pipelineBindPoint, pipeline);
}

VKAPI_ATTR void VKAPI_CALL vkCmdBindDescriptorSets(VkCommandBuffer commandBuffer,
                                                   VkPipelineBindPoint pipelineBindPoint, VkPipelineLayout layout,
                                                   uint32_t firstSet, uint32_t descriptorSetCount,
                                                   const VkDescriptorSet* pDescriptorSets,
                                                   uint32_t dynamicOffsetCount, const uint32_t* pDynamicOffsets)
{
    static const auto next = loaderFunction<PFN_vkCmdBindDescriptorSets>("vkCmdBindDescriptorSets");
    // Follows set 0 alone: a bind with firstSet 0 and three sets notes the first of them, while
    // one with firstSet 1 leaves the entry as it was.
    if (firstSet == 0 && descriptorSetCount > 0)
        records().boundSets[commandBuffer] = pDescriptorSets[0];
    next(commandBuffer, pipelineBindPoint, layout, firstSet, descriptorSetCount, pDescriptorSets, dynamicOffsetCount,
         pDynamicOffsets);
}

VKAPI_ATTR void VKAPI_CALL vkCmdDrawIndexed(VkCommandBuffer commandBuffer, uint32_t indexCount,
                                            uint32_t instanceCount, uint32_t firstIndex, int32_t vertexOffset,
                                            uint32_t firstInstance)
{
    static const auto next = loaderFunction<PFN_vkCmdDrawIndexed>("vkCmdDrawIndexed");
    Records& state = records();
    // A command buffer without an earlier bind gets a null handle here, because operator[] inserts
    // a zero value for a missing key.
    state.draws.push_back(
        {commandBuffer, indexCount, instanceCount, state.boundPipelines[commandBuffer], state.boundSets[commandBuffer]});
    next(commandBuffer, indexCount, instanceCount, firstIndex, vertexOffset, firstInstance);
}

VKAPI_ATTR VkResult VKAPI_CALL vkQueuePresentKHR(VkQueue queue, const VkPresentInfoKHR* pPresentInfo)
{
    static const auto next = loaderFunction<PFN_vkQueuePresentKHR>("vkQueuePresentKHR");
    if (pPresentInfo->swapchainCount > 0) {
        const VkSemaphore* waits = pPresentInfo->pWaitSemaphores;
        // Notes the first swapchain's image. The semaphores are copied, as the array belongs to
        // the caller; a count of 0 gives an empty list.
        records().presents.push_back(
            {pPresentInfo->pImageIndices[0], {waits, waits + pPresentInfo->waitSemaphoreCount}});
        // Runs after the entry is added, so the hook already finds this presentation in
        // presents().
        if (records().beforePresent)
            records().beforePresent(pPresentInfo->pImageIndices[0]);
    }
    return next(queue, pPresentInfo);
}

} // extern "C"
