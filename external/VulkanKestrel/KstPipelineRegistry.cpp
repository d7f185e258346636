/*
 * Keeps the books on built pipelines: which one stands for a public handle, which layouts belong
 * to it, and which replaced ones await destruction. Lookups go from public handle to current
 * pipeline to layout, and each single destruction passes through one function that also clears the
 * handle from the queue and the map.
 */
#include <algorithm>
#include <iterator>

#include "KstLog.h"
#include "KstPipelineInternal.h"
#include "KstPipelineState.h"
#include "KstState.h"

namespace kst {

PipelineState& pipelineState()
{
    // Never deleted, so no destructor of its unique handles runs at program exit, when the device
    // may be gone; the tear-down functions empty it instead.
    static PipelineState* const pipelines = new PipelineState;
    return *pipelines;
}

void rememberPipelineLayouts(VkPipeline pipeline, PipelineLayouts layouts)
{
    // If the driver reuses a handle value, the assignment destroys the layouts kept under it
    // before.
    pipelineState().pipelineLayouts[pipeline] = std::move(layouts);
}

void destroyPipelineAndForget(VkPipeline pipeline)
{
    PipelineState& pipelines = pipelineState();
    vk::Device(state().frameworkDevice).destroyPipeline(pipeline);

    auto& queue = pipelines.deferredPipelineDestructions;
    // Vulkan may reuse the value, so an entry left here could later destroy an unrelated pipeline.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [pipeline](const PendingPipelineDestruction& pending) {
                                   return pending.pipeline == pipeline;
                               }),
                queue.end());

    auto& current = pipelines.currentPipelines;
    for (auto entry = current.begin(); entry != current.end();)
        entry = entry->second == pipeline ? current.erase(entry) : std::next(entry);
}

VkPipeline resolveCurrentPipeline(VkPipeline pipeline)
{
    const auto& current = pipelineState().currentPipelines;
    const auto entry = current.find(pipeline);
    return entry == current.end() ? pipeline : entry->second;
}

VkPipelineLayout findPipelineLayout(VkPipeline pipeline)
{
    const auto& layouts = pipelineState().pipelineLayouts;
    const auto entry = layouts.find(pipeline);
    return entry == layouts.end() ? VK_NULL_HANDLE : entry->second.pipelineLayout.get();
}

void retireStalePipelines()
{
    const auto& queue = pipelineState().deferredPipelineDestructions;
    const int64_t frameCounter = state().frameCounter;
    // Looking at the front is enough because reloads append with stamps that follow the frame
    // counter. The call removes the front entry itself, which moves the loop on.
    while (!queue.empty() && queue.front().destroyAfterFrame < frameCounter)
        destroyPipelineAndForget(queue.front().pipeline);
}

void destroyDeferredPipelines()
{
    const auto& queue = pipelineState().deferredPipelineDestructions;
    while (!queue.empty())
        destroyPipelineAndForget(queue.front().pipeline);
}

void destroyAllPipelineLayouts()
{
    pipelineState().pipelineLayouts.clear();
}

} // namespace kst

void kstDestroyGraphicsPipeline(VkPipeline pipeline)
{
    if (!kst::state().frameworkInitialized)
        KST_FATAL("Framework not initialized. Ensure to not invoke kstDestroyFramework beforehand!");
    kst::PipelineState& pipelines = kst::pipelineState();
    // Destroyed at once, not queued, so the GPU must have finished with it. Resolving comes first,
    // as the lines below drop the mapping.
    kst::destroyPipelineAndForget(kst::resolveCurrentPipeline(pipeline));
    pipelines.pipelineRecords.erase(pipeline);
    pipelines.currentPipelines.erase(pipeline);
}
