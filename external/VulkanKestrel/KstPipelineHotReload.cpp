/*
 * Rebuilds the known pipelines from their stored sources when a key is released, without changing
 * the handles their callers hold. The key callback sets a flag, the pending check consumes it
 * outside GLFW, and the reload swaps in each successful build while the replaced pipeline waits in
 * a queue for its destruction.
 */
#include <string>

#include <GLFW/glfw3.h>

#include "KstLog.h"
#include "KstPipelineBuild.h"
#include "KstPipelineInternal.h"
#include "KstPipelineState.h"
#include "KstState.h"

namespace {

// Only records the request: the rebuild may fail fatally or raise, which must not unwind through GLFW.
void hotReloadKeyCallback(GLFWwindow* /*window*/, int key, int scancode, int action, int mods)
{
    kst::PipelineState& pipelines = kst::pipelineState();
    // The modifiers must match exactly: with one more held down, the release does not count.
    if (action == GLFW_RELEASE && key == pipelines.hotReloadKey && mods == pipelines.hotReloadMods)
        pipelines.hotReloadRequested = true;
    if (pipelines.previousKeyCallback != nullptr)
        pipelines.previousKeyCallback(pipelines.hotReloadWindow, key, scancode, action, mods);
}

} // namespace

void kstEnablePipelineHotReloading(GLFWwindow* window, int key, int mods)
{
    kst::PipelineState& pipelines = kst::pipelineState();
    pipelines.hotReloadWindow = window;
    pipelines.hotReloadKey = key;
    pipelines.hotReloadMods = mods;
    const GLFWkeyfun previous = glfwSetKeyCallback(window, hotReloadKeyCallback);
    // On a second call for the same window GLFW returns this very callback; storing it would make
    // it call itself without end.
    if (previous != hotReloadKeyCallback)
        pipelines.previousKeyCallback = previous;
}

void kstHandlePendingHotReload()
{
    kst::PipelineState& pipelines = kst::pipelineState();
    if (!pipelines.hotReloadRequested)
        return;
    // Cleared before the work, so a rebuild that throws is not repeated on the next call.
    pipelines.hotReloadRequested = false;
    kstHotReloadPipelines();
}

void kstHotReloadPipelines()
{
    kst::PipelineState& pipelines = kst::pipelineState();
    KST_LOG("About to hot-reload " + std::to_string(pipelines.pipelineRecords.size()) +
            " known graphics pipelines...");
    for (auto& [publicHandle, record] : pipelines.pipelineRecords) {
        // The caller's pointers may be gone by now, so the config is pointed at the record's own
        // strings.
        record.config.vertexShaderPath = record.vertexSource.c_str();
        record.config.fragmentShaderPath = record.fragmentSource.c_str();
        const VkPipeline rebuilt = kst::createGraphicsPipelineInternal(record.config, record.sourcesInMemory,
                                                                       kst::UnreadableShaderFile::FailsTheBuild);
        if (rebuilt == VK_NULL_HANDLE)
            continue; // the compiler's report is out; the pipeline standing for this handle stays
        // Must come before the map is overwritten, while the handle still resolves to the old
        // pipeline. Replaced at frameCounter 10, it is stamped 11 and destroyed once the counter
        // reads 12.
        pipelines.deferredPipelineDestructions.push_back(
            {kst::resolveCurrentPipeline(publicHandle), kst::state().frameCounter + 1});
        pipelines.currentPipelines[publicHandle] = rebuilt;
    }
}
