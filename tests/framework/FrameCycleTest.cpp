// Frames through the framework: acquire, record inside the render pass, submit, present.
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "CommandRecorder.h"
#include "ExpectFatal.h"
#include "KstState.h"
#include "VulkanTestFixture.h"

namespace {

// The default options leave the framework already started, so the tests go straight to the frame
// functions.
class FrameCycle : public VulkanTestFixture {};

// Runs more frames than a single pass needs, to show that the command buffer list stays bounded
// while the frame counter grows. Each turn follows the required order: wait, acquire, record, end,
// present.
TEST_F(FrameCycle, RunsFramesKeepingOneCommandBufferPerSwapchainImageAlive)
{
    const kst::State& s = kst::state();
    const size_t imageCount = vulkan().swapchainImages.size();
    for (int64_t frame = 0; frame < 8; ++frame) {
        kstWaitForPreviousFrame();
        EXPECT_EQ(vkGetFenceStatus(vulkan().device, s.frameFences[0]), VK_SUCCESS) << "the frame start waits next";
        // The counter stands at -1 after the start and acquiring advances it, so the first turn
        // sees 0 and the counter equals the loop variable from then on. The slot stays 0 in every
        // frame.
        kstWaitForNextSwapchainImage();
        EXPECT_EQ(s.frameCounter, frame);
        EXPECT_EQ(s.frameSlot, 0);
        EXPECT_LT(kstGetCurrentSwapchainImageIndex(), imageCount);

        kstStartRecordingCommands();
        // The buffer just begun is already in the list, hence the extra one: with three images at
        // most four may be held, however many frames have run.
        EXPECT_LE(s.recordedCommandBuffers.size(), imageCount + 1);
        const VkCommandBuffer recording = kstGetCurrentCommandBuffer();
        EXPECT_EQ(recording, s.recordedCommandBuffers.back());
        kstEndRecordingCommands();
        EXPECT_EQ(kstGetCurrentCommandBuffer(), recording) << "the ended command buffer stays current";

        // Taken before presenting, to show that presenting leaves the index alone; only the next
        // acquire may change it.
        const uint32_t acquired = kstGetCurrentSwapchainImageIndex();
        kstPresentCurrentSwapchainImage();
        EXPECT_EQ(kstGetCurrentSwapchainImageIndex(), acquired);
    }
}

// A presentation may wait on its semaphore until its image is acquired again, so a semaphore shared by the
// images would be signalled again while an earlier image's presentation still waits on it.
TEST_F(FrameCycle, PresentsEachSwapchainImageAfterARenderFinishedSemaphoreOfItsOwn)
{
    const kst::State& s = kst::state();
    const size_t imageCount = vulkan().swapchainImages.size();
    // A set drops duplicates, so its size equals the image count only if every semaphore handle is
    // distinct.
    const std::set<VkSemaphore> semaphores(std::begin(s.renderFinishedSemaphores),
                                           std::end(s.renderFinishedSemaphores));
    EXPECT_EQ(std::size(s.renderFinishedSemaphores), imageCount);
    EXPECT_EQ(semaphores.size(), imageCount) << "no two images share one";
    EXPECT_EQ(semaphores.count(VK_NULL_HANDLE), 0u);

    // Forgets what was recorded earlier, so that the exact count asserted after the loop covers
    // these frames alone.
    recorded::clear();
    // Three times as many frames as images, for example nine with three images, so images must
    // come round again and reuse their semaphores.
    for (size_t frame = 0; frame < 3 * imageCount; ++frame) {
        kstWaitForPreviousFrame();
        kstWaitForNextSwapchainImage();
        kstStartRecordingCommands();
        kstEndRecordingCommands();
        kstPresentCurrentSwapchainImage();
    }
    ASSERT_EQ(recorded::presents(), static_cast<int>(3 * imageCount));
    for (const RecordedPresent& present : recorded::presentedImages()) {
        // Stops the test before the index is used as a subscript in the next check.
        ASSERT_LT(present.imageIndex, std::size(s.renderFinishedSemaphores));
        // Comparing whole vectors demands exactly one wait semaphore, and that it is the one
        // stored under the presented image's index.
        EXPECT_EQ(present.waitSemaphores, std::vector<VkSemaphore>{s.renderFinishedSemaphores[present.imageIndex]})
            << "image " << present.imageIndex;
    }
}

TEST_F(FrameCycle, DrawsWithAFrameworkPipelineBoundThroughItsHandle)
{
    KstGraphicsPipelineConfig config;
    // The members named as paths hold GLSL source here. Vertex indices 0, 1 and 2 give corners
    // (0,0), (2,0) and (0,2), thus positions (-1,-1), (3,-1) and (-1,3): one triangle covering the
    // whole viewport without a vertex buffer.
    config.vertexShaderPath = R"(#version 450
        void main() {
            vec2 corner = vec2((gl_VertexIndex << 1) & 2, gl_VertexIndex & 2);
            gl_Position = vec4(corner * 2.0 - 1.0, 0.5, 1.0);
        })";
    config.fragmentShaderPath = R"(#version 450
        layout(location = 0) out vec4 color;
        void main() { color = vec4(0.2, 0.6, 0.9, 1.0); })";
    const VkPipeline pipeline = kstCreateGraphicsPipeline(config, true);
    ASSERT_NE(pipeline, VK_NULL_HANDLE);
    for (int frame = 0; frame < 4; ++frame) {
        kstWaitForNextSwapchainImage();
        kstStartRecordingCommands();
        // Binding must come after recording has begun and before the draw. The layout lookup that
        // follows works from the pipeline handle alone.
        kstCmdBindPipeline(kstGetCurrentCommandBuffer(), VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
        EXPECT_NE(kstGetLayoutForPipeline(pipeline), VK_NULL_HANDLE);
        vkCmdDraw(kstGetCurrentCommandBuffer(), 3, 1, 0, 0);
        kstEndRecordingCommands();
        kstPresentCurrentSwapchainImage();
    }
    // Submitted frames may still use the pipeline, and Vulkan forbids destroying it until they
    // have finished.
    vkDeviceWaitIdle(vulkan().device);
    kstDestroyGraphicsPipeline(pipeline);
}

// One wrong call and the exact text it must raise. The misuse is a plain function pointer, so its
// lambdas cannot capture anything; startFramework tells whether the child brings up Vulkan and the
// framework first.
struct FrameMisuseCase {
    const char* name;
    bool startFramework;
    void (*misuse)();
    const char* message;
};

const char* const notInitialized = "Framework not initialized. Ensure to invoke kstInitFramework beforehand!";

// The command buffer query gives the same message with and without a running framework, while
// ending a recording reports the missing start first and the missing recording only once the
// framework runs. Texts are compared whole, so punctuation and spacing count.
const FrameMisuseCase frameMisuseCases[] = {
    {"WaitForPreviousBeforeStart", false, [] { kstWaitForPreviousFrame(); }, notInitialized},
    {"WaitBeforeStart", false, [] { kstWaitForNextSwapchainImage(); }, notInitialized},
    {"RecordBeforeStart", false, [] { kstStartRecordingCommands(); }, notInitialized},
    {"EndBeforeStart", false, [] { kstEndRecordingCommands(); }, notInitialized},
    {"PresentBeforeStart", false, [] { kstPresentCurrentSwapchainImage(); }, notInitialized},
    {"CurrentCommandBufferBeforeStart", false, [] { kstGetCurrentCommandBuffer(); },
     "There are no command buffers. Have you called kstStartRecordingCommands beforehand?"},
    {"CurrentCommandBufferBeforeRecording", true, [] { kstGetCurrentCommandBuffer(); },
     "There are no command buffers. Have you called kstStartRecordingCommands beforehand?"},
    {"EndBeforeRecording", true, [] { kstEndRecordingCommands(); },
     "There are no command buffers which could be recording.Have you called kstStartRecordingCommands beforehand?"},
    {"LayoutOfUnknownPipeline", true,
     [] { kstGetLayoutForPipeline(reinterpret_cast<VkPipeline>(uintptr_t{0x5eed})); },
     "Couldn't find the VkPipeline passed to kstBindDescriptorSetToPipeline. Is it a valid handle and has it been "
     "created with kstCreateGraphicsPipeline(...)?"},
};

class FrameMisuse : public ::testing::TestWithParam<FrameMisuseCase> {};

// Each case runs in its own child process, so a framework started there cannot leak into the next
// case.
TEST_P(FrameMisuse, IsFatalWithItsMessage)
{
    const FrameMisuseCase& c = GetParam();
    EXPECT_FATAL(
        {
            if (c.startFramework)
                childVulkan();
            c.misuse();
        },
        c.message);
}

// The row's name becomes part of the test name, so it must be unique and keep to letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Framework, FrameMisuse, ::testing::ValuesIn(frameMisuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
