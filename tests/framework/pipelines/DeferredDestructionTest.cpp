#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkContext.h"
#include "KstPipelineInternal.h"
#include "KstPipelineState.h"
#include "KstState.h"
#include "TestShaders.h"

namespace {

std::vector<VkPipeline> waitingPipelines()
{
    std::vector<VkPipeline> waiting;
    for (const kst::PendingPipelineDestruction& pending : kst::pipelineState().deferredPipelineDestructions)
        waiting.push_back(pending.pipeline);
    return waiting;
}

class DeferredDestruction : public FrameworkTest {
protected:
    VkPipeline create()
    {
        return kstCreateGraphicsPipeline(bareConfig(vertex.c_str(), fragment.c_str()), true);
    }

    const std::string vertex = coveringTriangleVertexGlsl();
    const std::string fragment = solidColorFragmentGlsl(1, 1, 0);
};

// Every frame binds the first handle, so the validation layer would report a pipeline destroyed while a
// frame on the GPU still uses it.
TEST_F(DeferredDestruction, AReplacedPipelineOutlivesTwoFrameStartsAndGoesInTheThird)
{
    const VkPipeline pipeline = create();
    drawFrame({pipeline});
    const int64_t n = kst::state().frameCounter;
    kstHotReloadPipelines();
    ASSERT_EQ(1u, kst::pipelineState().deferredPipelineDestructions.size());
    EXPECT_EQ(n + 1, kst::pipelineState().deferredPipelineDestructions.front().destroyAfterFrame);

    for (int64_t counterReached = n + 1; counterReached <= n + 2; ++counterReached) {
        drawFrame({pipeline});
        ASSERT_EQ(counterReached, kst::state().frameCounter);
        EXPECT_EQ(std::vector<VkPipeline>{pipeline}, waitingPipelines()) << "frame counter " << counterReached;
    }
    drawFrame({pipeline});
    EXPECT_TRUE(waitingPipelines().empty());
    EXPECT_NE(pipeline, kst::resolveCurrentPipeline(pipeline));
    destroyPipelinesWhenIdle({pipeline});
}

TEST_F(DeferredDestruction, TwoReloadsBeforeTheNextFrameAreRetiredTogether)
{
    const VkPipeline pipeline = create();
    drawFrame({pipeline});
    kstHotReloadPipelines();
    const VkPipeline firstRebuild = kst::resolveCurrentPipeline(pipeline);
    kstHotReloadPipelines();

    EXPECT_EQ((std::vector<VkPipeline>{pipeline, firstRebuild}), waitingPipelines());
    const auto& queue = kst::pipelineState().deferredPipelineDestructions;
    EXPECT_EQ(queue.front().destroyAfterFrame, queue.back().destroyAfterFrame);
    drawFrame({pipeline});
    drawFrame({pipeline});
    EXPECT_EQ(2u, waitingPipelines().size());
    drawFrame({pipeline});
    EXPECT_TRUE(waitingPipelines().empty());
    destroyPipelinesWhenIdle({pipeline});
}

// A first build that the frame cycle destroyed leaves its value free for the driver to hand out again,
// while its caller still holds that value. Only the driver reuses values (lavapipe does at once), so this
// case also runs without the validation layer.
TEST_F(DeferredDestruction, ANewPipelineNeverTakesTheValueOfAHandleStillInUse)
{
    const VkPipeline first = create();
    kstHotReloadPipelines();
    const VkPipeline firstRebuild = kst::resolveCurrentPipeline(first);
    for (int frame = 0; frame < 3; ++frame)
        drawFrame({first});
    ASSERT_TRUE(waitingPipelines().empty()) << "the first build is gone";

    const VkPipeline second = create();
    EXPECT_NE(first, second);
    EXPECT_EQ(second, kst::resolveCurrentPipeline(second));
    EXPECT_EQ(firstRebuild, kst::resolveCurrentPipeline(first));
    drawFrame({first, second});
    destroyPipelinesWhenIdle({first, second});
}

// The validation layer reports at vkDestroyDevice any pipeline that outlived the framework.
TEST(DeferredDestructionAtTearDown, PipelinesStillWaitingAreDestroyedWithTheFramework)
{
    FrameworkContext framework;
    const std::string vertex = coveringTriangleVertexGlsl();
    const std::string fragment = solidColorFragmentGlsl(1, 1, 0);
    const VkPipeline pipeline = kstCreateGraphicsPipeline(bareConfig(vertex.c_str(), fragment.c_str()), true);
    drawFrame({pipeline});
    kstHotReloadPipelines();
    kstHotReloadPipelines();
    drawFrame({pipeline});
    ASSERT_EQ(2u, waitingPipelines().size());

    vkDeviceWaitIdle(framework.vulkan().device);
    destroyPipelinesWhenIdle({pipeline});
    framework.tearDown();
    EXPECT_TRUE(waitingPipelines().empty());
    EXPECT_TRUE(kst::pipelineState().pipelineLayouts.empty());
}

} // namespace
