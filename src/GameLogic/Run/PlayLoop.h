#pragma once
#include <functional>

#include <vulkan/vulkan.h>

#include "GameLogic/Run/SwapchainCapture.h"

struct CommandLineArgs;
struct GLFWwindow;

// Records this frame's draws into the framework's current command buffer, inside the render pass.
using RecordFrameDraws = std::function<void(VkCommandBuffer commandBuffer)>;

// One frame of play, in this order; every step is optional.
struct PlayFrameSteps {
    // Before the events are polled.
    std::function<void()> beforeEvents;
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
