/*
 * Turns a scene graph into one saved frame. viewOf sets up the camera and light, sceneFrameSteps
 * wraps the uniform passes, shadow pass and main pass as callbacks, and drawOneFrame runs them in
 * the play loop and reads the screenshot back.
 */
#include "SceneFrame.h"

#include <memory>
#include <stdexcept>

#include "GameLogic/SceneGraph/SceneShadowDraws.h"
#include "Utils/CommandLineArgs.h"

namespace {

// The two points must differ, since normalizing a zero vector gives NaN.
glm::vec3 towards(glm::vec3 from, glm::vec3 to)
{
    return glm::normalize(to - from);
}

} // namespace

SceneView viewOf(const VulkanBringUp& vulkan, glm::vec3 eye, glm::vec3 target, glm::vec3 lightAt)
{
    SceneView view;
    const VkExtent2D extent = vulkan.swapchainExtent;
    view.screenSize = glm::vec4(float(extent.width), float(extent.height), 0.0f, 0.0f);
    view.camera.position = eye;
    view.camera.front = towards(eye, target);
    view.camera.aspectRatio = float(extent.width) / float(extent.height);
    view.light.position = glm::vec4(lightAt, 1.0f);
    view.light.direction = glm::vec4(towards(lightAt, target), 1.0f);
    view.light.up = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    return view;
}

PlayFrameSteps sceneFrameSteps(SceneNode& root, SceneView& view, ShadowMap& shadowMap, const GamePipelines& pipelines)
{
    PlayFrameSteps steps;
    // Shared, so that it lives as long as any copy of the callback that captures it.
    auto shadowDraws = std::make_shared<SceneShadowDraws>(root, view.light);
    steps.prepareDraws = [&root, &view, &shadowMap, shadowDraws] {
        // The previous shadow pass may still read the uniform buffers.
        waitForShadowPass(shadowMap);
        // Both uniform passes come before the shadow pass, whose draws read these buffers.
        root.updateLightUniforms(shadowMap, view.light);
        root.updateCameraUniforms(&view.camera, &view.screenSize, &view.time);
        runShadowPass(shadowMap, *shadowDraws);
    };
    // The pipelines are captured by value, so unlike the root and the view they need not outlive
    // the steps.
    steps.recordDraws = [&root, &view, pipelines](VkCommandBuffer commandBuffer) {
        root.render(commandBuffer, pipelines.hudPipeline, pipelines.specularPipeline, pipelines.normalPipeline,
                    pipelines.normalHeightPipeline, &view.time);
    };
    return steps;
}

RgbPicture drawOneFrame(GLFWwindow* window, const VulkanBringUp& vulkan, const PlayFrameSteps& steps,
                        const std::string& scratchFolder)
{
    CommandLineArgs headless;
    headless.runHeadless = true;
    headless.setFilename = true;
    headless.filename = scratchFolder + "/frame";
    runPlayLoop(window, headless, swapchainCaptureOf(vulkan), steps);
    vkDeviceWaitIdle(vulkan.device);
    // The loop gets the name without an extension; the picture is read from that name plus .ppm.
    const std::optional<RgbPicture> picture = readPpm(headless.filename + ".ppm");
    if (!picture)
        throw std::runtime_error("the frame was not saved");
    return *picture;
}
