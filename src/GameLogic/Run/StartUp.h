#pragma once
// The start-up steps the game shares with tools that draw through it, and their release.
#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/Run/RunSettings.h"
#include "vulkanInitialization/VulkanBringUp.h"
#include "GameLogic/Run/SharedRenderObjects.h"

struct GLFWwindow;

// GLFW with its error callback, then a window without a client API that cannot be resized.
GLFWwindow* openWindow(const WindowSettings& settings);

void startFramework(const VulkanBringUp& vulkan);

// Everything of start-up, in the reverse order of creation, once the device is idle and the game
// objects are gone: whatever refers to the framework's buffers and images goes before the
// framework, and the framework before the Vulkan objects it took over.
void releaseStartUpObjects(GLFWwindow* window, VulkanBringUp& vulkan, const GamePipelines& pipelines,
                           SharedRenderObjects& shared, const ShadowLightAndUploads& support);
