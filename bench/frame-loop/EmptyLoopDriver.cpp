// Runs the game's play loop (runPlayLoop, nothing drawn yet) in an 800 x 800 window for a fixed number of
// frames and prints the frame rate, with the start-up phases before it:
//   tests/harness/in-xvfb.sh build/bench/frame-loop/empty_loop_driver [frames]
// Prints "startup_ms bring_up+framework <ms> pipelines <ms>" and "loop frames <n> seconds <s> fps <f>".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include <GLFW/glfw3.h>

#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/Run/PlayLoop.h"
#include "Utils/CommandLineArgs.h"
#include "VulkanTestFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Frames before this one warm the driver up and are not timed.
constexpr int warmUpFrames = 20;

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    std::ostringstream startUpLines;
    std::streambuf* console = std::cout.rdbuf(startUpLines.rdbuf()); // the check lines stay out of the figures

    Clock::time_point start = Clock::now();
    auto context = std::make_unique<VulkanTestContext>();
    const double bringUpSeconds = secondsSince(start);
    start = Clock::now();
    const GamePipelines pipelines = createGamePipelines();
    const double pipelineSeconds = secondsSince(start);
    std::cout.rdbuf(console);

    int frame = 0;
    Clock::time_point loopStart;
    GLFWwindow* window = context->window();
    PlayFrameSteps countFrames;
    countFrames.recordDraws = [&](VkCommandBuffer) {
        if (++frame == warmUpFrames)
            loopStart = Clock::now();
        if (frame == warmUpFrames + frames)
            glfwSetWindowShouldClose(window, GLFW_TRUE);
    };
    runPlayLoop(window, CommandLineArgs{}, SwapchainCapture{}, countFrames);
    const double loopSeconds = secondsSince(loopStart);

    std::printf("startup_ms bring_up+framework %.1f pipelines %.1f\n", bringUpSeconds * 1000, pipelineSeconds * 1000);
    std::printf("loop frames %d seconds %.3f fps %.1f\n", frames, loopSeconds, frames / loopSeconds);
    std::fflush(stdout);

    vkDeviceWaitIdle(context->vulkan().device);
    destroyGamePipelines(pipelines);
    context.reset();
    return 0;
}
