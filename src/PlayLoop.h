#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <vulkan/vulkan.h>

struct CommandLineArgs;
struct GLFWwindow;

// The run's swapchain as the headless screenshot copies from it.
struct SwapchainCapture {
    std::vector<VkImage> swapchainImages; // in the swapchain's order
    VkFormat format = VK_FORMAT_UNDEFINED; // the surface format's format
    VkImageUsageFlags usage = 0;           // the usage the swapchain was created with
    uint32_t width = 0;
    uint32_t height = 0;
    VkDevice device = VK_NULL_HANDLE;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    uint32_t queueFamilyIndex = 0;
};

// Records this frame's draws into the framework's current command buffer, inside the render pass.
using RecordFrameDraws = std::function<void(VkCommandBuffer commandBuffer)>;

// One frame of play, in this order; every step is optional.
struct PlayFrameSteps {
    // After the events are polled: input, physics, rules. False leaves the loop before anything is drawn.
    std::function<bool()> advance;
    // Once the previous frame's GPU work is done, so uniform buffers may be rewritten: uniforms, shadow pass.
    std::function<void()> prepareDraws;
    RecordFrameDraws recordDraws;
};

// Frames of play until the window is asked to close; a headless run ("--run_headless") saves its
// first frame as "<filename or screenshot>.ppm" before presenting it and leaves the loop.
void runPlayLoop(GLFWwindow* window, const CommandLineArgs& args, const SwapchainCapture& capture,
                 const PlayFrameSteps& steps = {});

// The end screen: presents drawEndFrame's frames (when given) and polls until Escape is held.
void runEndScreen(GLFWwindow* window, const RecordFrameDraws& drawEndFrame = {});
