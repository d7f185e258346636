// Measures how long the game's Vulkan bring-up, the framework start on it and the tear-down of both
// take (window creation excluded).
//   tests/harness/in-xvfb.sh build/tests/resources/vulkanInitialization/bringup_timing [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include <GLFW/glfw3.h>

#include "Utils/FrameworkLifecycle.h"
#include "vulkanInitialization/VulkanBringUp.h"
#include "GameLogic/Run/WindowCallbacks.h"

namespace {

using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time during a run cannot distort a sample.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the samples by value, so sorting leaves the caller's order alone. They must not be empty.
// For an even count the median is the upper middle one: the third of four.
void printSummary(const char* what, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    std::printf("%-10s min %8.1f ms  median %8.1f ms  max %8.1f ms\n", what, samples.front(),
                samples[samples.size() / 2], samples.back());
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number becomes 0 and is raised to 1, so there is at least one sample to
    // summarise.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    glfwSetErrorCallback(errorCallback);
    if (!glfwInit())
        return 1;
    // Without this hint GLFW would create an OpenGL context, and a Vulkan surface needs a window
    // that has none.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(800, 800, "Brindlewick timing", nullptr, nullptr);
    if (window == nullptr)
        return 1;

    std::vector<double> bringUp, frameworkStart, tearDown;
    std::ostringstream runLines;
    for (int run = 0; run < runs; ++run) {
        std::streambuf* console = std::cout.rdbuf(runLines.rdbuf()); // keep the check lines out of the table
        Clock::time_point start = Clock::now();
        VulkanBringUp vulkan = bringUpVulkan(window, 800, 800, true);
        bringUp.push_back(millisecondsSince(start));

        start = Clock::now();
        initFramework(vulkan.instance, vulkan.surface, vulkan.physicalDevice, vulkan.device, vulkan.queue,
                      vulkan.swapchainConfig);
        frameworkStart.push_back(millisecondsSince(start));

        start = Clock::now();
        // The wait for the device counts towards the tear-down time. It comes first because
        // objects still in use by the GPU may not be destroyed.
        vkDeviceWaitIdle(vulkan.device);
        destroySwapchainDepthImage(vulkan);
        // The framework was started on this device, so it is shut down before the device goes.
        destroyFramework();
        tearDownVulkan(vulkan);
        tearDown.push_back(millisecondsSince(start));
        // The console buffer is put back on every run, so std::cout no longer points at runLines
        // when that is destroyed.
        std::cout.rdbuf(console);
    }
    std::printf("%d runs\n", runs);
    printSummary("bring-up", bringUp);
    printSummary("framework", frameworkStart);
    printSummary("tear-down", tearDown);

    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
