// Runs the game's own start-up up to the press-Enter image, then its frames of play through runPlayLoop over
// the whole scene, and prints where the time goes. Run it from the repository root inside an Xvfb display:
//   tests/harness/in-xvfb.sh build/bench/whole-game/whole_game_driver [frames [yaw step in degrees]]
// With a yaw step, every timed frame turns the view by that step from the start view, and each frame's time is
// printed with its yaw ("view_ms yaw <degrees> <ms>"): a sweep that finds the views the driver is slow at.
// With WHOLE_GAME_LAUNCH_NS set to the CLOCK_REALTIME nanoseconds at the launch, the start-up counts from there.
// Prints
//   startup_ms launch_to_main <ms> bring_up <ms> framework+pipelines <ms> shared+physics+support <ms> scene <ms>
//              press_enter_presented <ms since launch>
//   frame_ms advance <ms> wait_previous <ms> prepare <ms> record <ms> acquire+submit+present <ms>  (means)
//   loop frames <n> seconds <s> fps <f> cpu_ms_per_frame <CPU time of all threads per frame>
//   frame_time_ms median <ms> longest <ms>  (start of one frame to the start of the next)
//   peak_rss_mb <MB>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include <GLFW/glfw3.h>
#include <sys/resource.h>

#include "GameLogic/Run/FrameOfPlay.h"
#include "GameLogic/Player/MouseLook.h"
#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/Run/GameWorld.h"
#include "GameLogic/Run/PlayLoop.h"
#include "GameLogic/Run/RunSettings.h"
#include "GameLogic/Run/StartUp.h"
#include "Utils/CommandLineArgs.h"
#include "vulkanInitialization/VulkanBringUp.h"
#include "VulkanKestrel.h"
#include "GameLogic/Run/WindowCallbacks.h"
#include "GameLogic/Run/SharedRenderObjects.h"
#include "GameLogic/Run/WorldSetUp.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of every thread of the process: on the software driver this includes the rendering threads.
double processCpuMilliseconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds from the launch time the script hands over (CLOCK_REALTIME) to now; 0 without one.
double millisecondsSinceLaunch()
{
    const char* launch = std::getenv("WHOLE_GAME_LAUNCH_NS");
    if (launch == nullptr)
        return 0.0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return static_cast<double>(nowNs - std::atoll(launch)) / 1e6;
}

// Frames before this one warm the driver up and are not timed.
constexpr int warmUpFrames = 20;

// Milliseconds spent in each step over the timed frames.
struct StepTimes {
    double advance = 0, waitPrevious = 0, prepare = 0, record = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const double launchToMain = millisecondsSinceLaunch();
    const Clock::time_point mainStart = Clock::now();
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const float yawStep = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 0.0f;
    std::ostringstream startUpLines;
    std::streambuf* console = std::cout.rdbuf(startUpLines.rdbuf()); // the log lines stay out of the figures

    // The game's start-up as runGame does it, phase by phase.
    Clock::time_point phase = Clock::now();
    const WindowSettings windowSettings = readWindowSettings();
    const bool depthTest = readDepthTestSetting(CommandLineArgs{});
    const int width = windowSettings.width;
    const int height = windowSettings.height;
    GLFWwindow* window = openWindow(windowSettings);
    VulkanBringUp vulkan = bringUpVulkan(window, width, height, depthTest);
    const double bringUpMs = millisecondsSince(phase);

    phase = Clock::now();
    startFramework(vulkan);
    const GamePipelines pipelines = createGamePipelines();
    const double pipelinesMs = millisecondsSince(phase);

    phase = Clock::now();
    SharedRenderObjects shared = createSharedRenderObjects(vulkan);
    std::optional<GameWorld> world(std::in_place, vulkan.device);
    createPhysicsAndPlayer(*world, window, width, height);
    glfwSetKeyCallback(window, keyCallback);
    ShadowLightAndUploads support(vulkan, shared);
    const double supportMs = millisecondsSince(phase);

    phase = Clock::now();
    buildScene(*world, WorldSetUpContext{window, &vulkan, &shared, &support, &pipelines, width, height});
    const double sceneMs = millisecondsSince(phase);
    const double pressEnterMs = launchToMain + millisecondsSince(mainStart);
    std::cout.rdbuf(console);

    FrameOfPlay play(*world, window, pipelines, support, width, height);
    // A robot reaching the pile must not end the timed frames.
    play.gameEndEnabled = false;
    const PlayFrameSteps gameSteps = play.steps();

    int frame = 0;
    StepTimes times;
    Clock::time_point loopStart, frameStart;
    double loopCpuStart = 0.0;
    const auto timedFrame = [&] { return frame > warmUpFrames; };
    const auto timed = [&](double& sum, const auto& step) {
        const Clock::time_point start = Clock::now();
        step();
        if (timedFrame())
            sum += millisecondsSince(start);
    };
    std::vector<double> frameTimes;
    const float startYaw = cameraYaw;
    Clock::time_point previousFrameStart;
    PlayFrameSteps steps;
    steps.beforeEvents = [&] {
        if (timedFrame()) {
            frameTimes.push_back(millisecondsSince(previousFrameStart));
            if (yawStep != 0.0f) {
                std::printf("view_ms yaw %.1f %.1f\n", cameraYaw - startYaw, frameTimes.back());
                std::fflush(stdout);
            }
        }
        previousFrameStart = Clock::now();
        if (yawStep != 0.0f && frame >= warmUpFrames)
            cameraYaw = startYaw + yawStep * static_cast<float>(frame - warmUpFrames);
        if (++frame == warmUpFrames + 1) {
            loopStart = Clock::now();
            loopCpuStart = processCpuMilliseconds();
        }
        gameSteps.beforeEvents();
    };
    steps.advance = [&] {
        bool goOn = true;
        timed(times.advance, [&] { goOn = gameSteps.advance(); });
        frameStart = Clock::now(); // runPlayLoop waits for the previous frame's work next
        return goOn;
    };
    steps.prepareDraws = [&] {
        if (timedFrame())
            times.waitPrevious += millisecondsSince(frameStart);
        timed(times.prepare, gameSteps.prepareDraws);
    };
    steps.recordDraws = [&](VkCommandBuffer commandBuffer) {
        timed(times.record, [&] { gameSteps.recordDraws(commandBuffer); });
        if (frame == warmUpFrames + frames)
            glfwSetWindowShouldClose(window, GLFW_TRUE);
    };
    runPlayLoop(window, CommandLineArgs{}, swapchainCaptureOf(vulkan), steps);
    frameTimes.push_back(millisecondsSince(previousFrameStart)); // the last frame ends with the loop
    const double loopMs = millisecondsSince(loopStart);
    const double loopCpuMs = processCpuMilliseconds() - loopCpuStart;
    const double loopSeconds = loopMs / 1000.0;
    const double stepsMs = times.advance + times.waitPrevious + times.prepare + times.record;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("startup_ms launch_to_main %.1f bring_up %.1f framework+pipelines %.1f shared+physics+support %.1f "
                "scene %.1f press_enter_presented %.1f\n",
                launchToMain, bringUpMs, pipelinesMs, supportMs, sceneMs, pressEnterMs);
    std::printf("frame_ms advance %.2f wait_previous %.2f prepare %.2f record %.2f acquire+submit+present %.2f\n",
                times.advance / frames, times.waitPrevious / frames, times.prepare / frames, times.record / frames,
                (loopMs - stepsMs) / frames);
    std::printf("loop frames %d seconds %.3f fps %.1f cpu_ms_per_frame %.2f\n", frames, loopSeconds,
                frames / loopSeconds, loopCpuMs / frames);
    std::sort(frameTimes.begin(), frameTimes.end());
    std::printf("frame_time_ms median %.1f longest %.1f\n", frameTimes[frameTimes.size() / 2], frameTimes.back());
    std::printf("peak_rss_mb %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::fflush(stdout);

    std::cout.rdbuf(startUpLines.rdbuf());
    vkDeviceWaitIdle(vulkan.device);
    world->destroyScreenTextures();
    world->releaseGameObjects();
    releaseStartUpObjects(window, vulkan, pipelines, shared, support);
    world.reset();
    std::cout.rdbuf(console);
    return 0;
}
