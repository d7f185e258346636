#pragma once
// One frame of play over a scene, as the game's play loop draws it: the light and camera passes, the shadow
// pass on the shadow map's own command buffer, then the main pass through the framework's frame cycle
// (kstWaitForNextSwapchainImage, kstStartRecordingCommands, the root's render, kstEndRecordingCommands), and
// the presented image read back.
#include <string>

#include "GameLogic/Player/CameraForGLFW.h"
#include "GameLogic/SceneGraph/SceneNode.h"
#include "GameLogic/Run/GamePipelines.h"
#include "PictureFiles.h"
#include "GameLogic/Run/PlayLoop.h"
#include "vulkanInitialization/VulkanBringUp.h"

struct SceneView {
    Student::CameraForGLFW camera;
    SpotLight light;
    glm::vec4 screenSize{0.0f};
    FrameTime time;
};

// The camera at `eye` and the flashlight at `lightAt`, both looking at `target`, for the swapchain's size.
SceneView viewOf(const VulkanBringUp& vulkan, glm::vec3 eye, glm::vec3 target, glm::vec3 lightAt);

// The frame's drawing steps for the scene below `root`. `root`, `view` and `shadowMap` must outlive the steps.
PlayFrameSteps sceneFrameSteps(SceneNode& root, SceneView& view, ShadowMap& shadowMap, const GamePipelines& pipelines);

// One headless frame of the play loop with `steps`; the device is idle when it returns. `scratchFolder` takes
// the screenshot file.
RgbPicture drawOneFrame(GLFWwindow* window, const VulkanBringUp& vulkan, const PlayFrameSteps& steps,
                        const std::string& scratchFolder);
