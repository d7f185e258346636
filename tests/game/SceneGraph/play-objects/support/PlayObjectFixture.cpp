/*
 * Builds the surroundings that the play objects need, creates those objects from them, and draws
 * or captures whole frames for the tests to inspect. SetUp() adds pipelines, a shadow map, a light
 * and an upload context to the base fixture's Vulkan objects, and the make functions pass these on
 * together with the fixture's camera and physics world. drawFrame() takes objects through update,
 * uniforms, shadow pass and main pass, then returns the draws recorded in each command buffer. The
 * GPU must be idle before uniforms are rewritten or anything is destroyed, hence the repeated
 * waits.
 */
#include "PlayObjectFixture.h"

#include <stdexcept>

#include "DisplayPicture.h"
#include "GameLogic/SceneGraph/CrossObject.h"
#include "GameLogic/SceneGraph/GunObject.h"
#include "GameLogic/SceneGraph/HudObject.h"
#include "GameLogic/SceneGraph/PizzaInHandObject.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "GameLogic/SceneGraph/SceneShadowDraws.h"
#include "GameLogic/SceneGraph/StartScreen.h"
#include "Utils/ScreenshotPpm.h"

namespace {

RgbPicture loadPpm(const std::string& path)
{
    std::optional<RgbPicture> picture = readPpm(path);
    if (!picture)
        throw std::runtime_error("not a whole binary PPM: " + path);
    // `*picture` names an object inside the optional, so a plain return would copy the picture;
    // the explicit move avoids that.
    return std::move(*picture);
}

} // namespace

// Rows lie one after another without padding, three values to a pixel: in a picture 800 wide,
// pixel (2, 1) starts at (1 * 800 + 2) * 3 = 2406. The cast makes the arithmetic size_t, so large
// pictures do not overflow 32 bits. Nothing is range-checked, so x and y must be inside the
// picture.
glm::ivec3 pixelAt(const RgbPicture& picture, uint32_t x, uint32_t y)
{
    const size_t offset = (size_t(y) * picture.width + x) * 3;
    return {picture.rgb[offset], picture.rgb[offset + 1], picture.rgb[offset + 2]};
}

void expectScreenSpaceBlock(const UniformBlock& block, int32_t crosshairFlag)
{
    EXPECT_EQ(block.modelMatrix, glm::mat4(1.0f));
    EXPECT_EQ(block.mvpMatrix, glm::mat4(1.0f));
    EXPECT_EQ(block.crosshairFlag, crosshairFlag);
    EXPECT_EQ(block.screenWidth, 800);
    EXPECT_EQ(block.screenHeight, 800);
    // drawFrame() sends the light uniforms through the whole tree and the fixture's light is not
    // at zero, so zeros here show that the object ignored that pass.
    EXPECT_EQ(block.lightSpaceMatrix, glm::mat4(0.0f));
    EXPECT_EQ(block.lightPosition, glm::vec4(0.0f));
}

RgbPicture loadPicture(const std::string& path)
{
    std::optional<RgbPicture> picture = readPicture(path);
    if (!picture)
        throw std::runtime_error("cannot decode " + path);
    return std::move(*picture);
}

void PlayObjectTest::SetUp()
{
    // The base set-up comes first because the pipelines and the support object are built on the
    // Vulkan objects it creates.
    ResourceTest::SetUp();
    pipelines = createGamePipelines();
    support = std::make_unique<ShadowLightAndUploads>(vulkan(), shared());
    support->spotLight.position = glm::vec4(0.0f, 5.0f, 10.0f, 1.0f);
    support->spotLight.direction = glm::vec4(0.0f, -0.3f, -1.0f, 1.0f);
    support->spotLight.up = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    camera.position = glm::vec3(0.0f, 2.0f, 5.0f);
    recorded::clear();
}

// Runs after the test body has returned, so objects held in the test's local variables are already
// released. What is left is taken down in roughly the reverse order of SetUp().
void PlayObjectTest::TearDown()
{
    // The hook from pictureOfPresentedFrame() refers to that function's local variables. If
    // presenting threw there, the hook is still set, so it is dropped here before it can be called
    // again.
    recorded::setBeforePresent({});
    vkDeviceWaitIdle(device());
    // The shadow map is a member of `support`, so it has to be destroyed before `support` is
    // reset. The base tear-down comes last, since these steps still need its device.
    destroyShadowMap(support->shadowMap);
    support.reset();
    destroyGamePipelines(pipelines);
    ResourceTest::TearDown();
}

std::shared_ptr<RobotObject> PlayObjectTest::makeRobot(glm::vec3 position)
{
    return makeRobot(position, physics);
}

std::shared_ptr<RobotObject> PlayObjectTest::makeRobot(glm::vec3 position, PhysicsWorld& world)
{
    return RobotObject::create(device(), vulkan().physicalDevice, shared().descriptorPool,
                               shared().descriptorSetLayout, vulkan().queue, world, position, shared().colorSampler,
                               shared().normalSampler, shared().commandPool, synchronization2Enabled,
                               pfnCmdPipelineBarrier2, support->shadowMap);
}

// The gun follows the fixture's own camera: a test steers it by changing `camera` after the gun
// has been made.
std::shared_ptr<GunObject> PlayObjectTest::makeGun()
{
    return std::make_shared<GunObject>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                       shared().descriptorSetLayout, vulkan().queue, shared().colorSampler,
                                       shared().normalSampler, shared().commandPool, synchronization2Enabled,
                                       pfnCmdPipelineBarrier2, camera, support->shadowMap);
}

std::shared_ptr<CrossObject> PlayObjectTest::makeCross()
{
    return std::make_shared<CrossObject>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                         shared().descriptorSetLayout, vulkan().queue, support->shadowMap);
}

std::shared_ptr<PizzaInHandObject> PlayObjectTest::makePizzaInHand()
{
    return std::make_shared<PizzaInHandObject>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                               shared().descriptorSetLayout, vulkan().queue, shared().colorSampler,
                                               shared().normalSampler, shared().commandPool, synchronization2Enabled,
                                               pfnCmdPipelineBarrier2, support->shadowMap, camera);
}

std::shared_ptr<HudObject> PlayObjectTest::makeHud()
{
    // The vec2 conversion keeps the first two components of `screenSize`, so the HUD is given 800
    // x 800.
    return std::make_shared<HudObject>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                       shared().descriptorSetLayout, vulkan().queue, &support->shadowMap,
                                       glm::vec2(screenSize), &support->uploadContext);
}

std::shared_ptr<StartScreen> PlayObjectTest::makeStartScreen()
{
    return std::make_shared<StartScreen>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                         shared().descriptorSetLayout, vulkan().queue, &support->shadowMap,
                                         glm::vec2(screenSize), &support->uploadContext);
}

FrameDraws PlayObjectTest::drawFrame(const std::vector<std::shared_ptr<SceneNode>>& objects, const FrameTime& time)
{
    // Each call builds a new root, so a test can pass the same objects again or change their order
    // between frames.
    const auto root = std::make_shared<SceneNode>();
    for (const std::shared_ptr<SceneNode>& object : objects)
        root->addChild(object);
    // The previous frame's work is done before the uniform buffers are rewritten.
    vkDeviceWaitIdle(device());
    recorded::clear();
    // The update runs first because it places the objects, and the uniform passes after it copy
    // those places into the blocks. The shadow pass precedes the main pass so that the shadow map
    // is filled before the scene is lit with it.
    root->update(&time);
    root->updateLightUniforms(support->shadowMap, support->spotLight);
    root->updateCameraUniforms(&camera, &screenSize, &time);
    SceneShadowDraws shadowDraws(*root, support->spotLight);
    runShadowPass(support->shadowMap, shadowDraws);

    kstWaitForNextSwapchainImage();
    kstStartRecordingCommands();
    // Kept in a local variable because the main pass's draws are looked up by this handle after
    // the frame has been presented.
    const VkCommandBuffer mainCommands = kstGetCurrentCommandBuffer();
    root->render(mainCommands, pipelines.hudPipeline, pipelines.specularPipeline, pipelines.normalPipeline,
                 pipelines.normalHeightPipeline, &time);
    kstEndRecordingCommands();
    kstPresentCurrentSwapchainImage();
    // Done on the GPU, so that the test may release the objects.
    vkDeviceWaitIdle(device());
    return {recorded::drawsInto(support->shadowMap.commandBuffer), recorded::drawsInto(mainCommands)};
}

RgbPicture PlayObjectTest::pictureOfPresentedFrame(const std::function<void()>& presentOneFrame)
{
    // The name has no extension: the picture is read back from this name with ".ppm" added. It
    // lies in the fixture's scratch directory.
    const std::string baseName = (scratch_.root() / "presented").string();
    // Capturing by reference is sound only while this function runs, so the hook is removed as
    // soon as the frame has been presented. That also keeps later frames from being saved.
    recorded::setBeforePresent([&](uint32_t imageIndex) {
        const VulkanBringUp& v = vulkan();
        saveScreenshotPpm(baseName, v.swapchainImages[imageIndex], v.swapchainExtent.width, v.swapchainExtent.height,
                          v.surfaceFormat.format, v.device, v.physicalDevice, v.queue, v.queueFamilyIndex);
    });
    presentOneFrame();
    recorded::setBeforePresent({});
    vkDeviceWaitIdle(device());
    return loadPpm(baseName + ".ppm");
}
