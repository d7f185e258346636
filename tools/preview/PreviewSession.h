#pragma once
// The game's start-up without the world: window, Vulkan bring-up, framework, the four pipelines and
// the shared render objects with the upload context, shadow map and spot light. Released by release(), in the
// game's shut-down order, at the end of a run that no error ended: like the game's run, a run that an error ends
// leaves it, since a fatal error has terminated GLFW.
#include <vulkan/vulkan.h>

#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/Run/PlayLoop.h"
#include "vulkanInitialization/VulkanBringUp.h"
#include "GameLogic/Run/SharedRenderObjects.h"

struct GLFWwindow;

class PreviewSession {
public:
    PreviewSession();
    PreviewSession(const PreviewSession&) = delete;
    PreviewSession& operator=(const PreviewSession&) = delete;

    GLFWwindow* window() const { return window_; }
    VulkanBringUp& vulkan() { return vulkan_; }
    const GamePipelines& pipelines() const { return pipelines_; }
    const SharedRenderObjects& shared() const { return shared_; }
    SharedRenderObjects& shared() { return shared_; }
    ShadowLightAndUploads& support() { return support_; }
    // The swapchain as the play loop's headless screenshot copies from it.
    SwapchainCapture capture() const;
    // Everything of the session, once the device is idle.
    void release();

private:
    GLFWwindow* window_;
    VulkanBringUp vulkan_;
    GamePipelines pipelines_;
    SharedRenderObjects shared_;
    ShadowLightAndUploads support_;
};
