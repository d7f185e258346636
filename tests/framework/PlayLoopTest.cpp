// The play loop's frame order, its way out before drawing, and the headless screenshot's refusal without
// transfer-source use.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "KstState.h"
#include "GameLogic/Run/PlayLoop.h"
#include "Utils/CommandLineArgs.h"
#include "VulkanTestFixture.h"

namespace {

class PlayLoop : public VulkanTestFixture {};

TEST_F(PlayLoop, RunsEachStepInOrderAndLeavesBeforeDrawingWhenTheFrameSaysSo)
{
    std::vector<std::string> steps;
    PlayFrameSteps frame;
    frame.advance = [&] {
        steps.push_back("advance");
        // The size includes the entry just pushed, so the three calls see 1, 4 and 7, and only the
        // last returns false.
        return steps.size() < 7; // the third frame's advance ends the play
    };
    frame.prepareDraws = [&] { steps.push_back("prepare"); };
    frame.recordDraws = [&](VkCommandBuffer commandBuffer) {
        // Draws must go into the buffer the framework is recording for this frame.
        EXPECT_EQ(commandBuffer, kstGetCurrentCommandBuffer());
        steps.push_back("draw");
    };
    runPlayLoop(window(), CommandLineArgs{}, SwapchainCapture{}, frame);
    EXPECT_EQ(steps, (std::vector<std::string>{"advance", "prepare", "draw", "advance", "prepare", "draw", "advance"}));
    // Two frames were drawn; the counter reads 0 after the first and 1 after the second, and the
    // abandoned third does not raise it.
    EXPECT_EQ(kst::state().frameCounter, 1);
}

TEST_F(PlayLoop, HeadlessWithoutTransferSourceUseSkipsTheScreenshotButStillPresentsAndLeaves)
{
    CommandLineArgs args;
    args.runHeadless = true;
    SwapchainCapture capture;
    capture.swapchainImages = vulkan().swapchainImages;
    // The images are real, so the missing transfer-source bit alone decides that no screenshot is
    // taken.
    capture.usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    CapturedStdout captured;
    runPlayLoop(window(), args, capture);
    // The expected text stops at the opening of the source tail, so the reporting file and line
    // may change freely.
    EXPECT_NE(captured.text().find("ERROR:   No screenshot taken: the swapchain images were not created with "
                                   "VK_IMAGE_USAGE_TRANSFER_SRC_BIT (in "),
              std::string::npos)
        << captured.text();
    EXPECT_EQ(captured.text().find("Screenshot saved to disk"), std::string::npos);
    EXPECT_EQ(kst::state().frameCounter, 0) << "one frame, then the loop is left";
}

} // namespace
