#pragma once
// The world set-up's objects that the player's view objects, the robots and the screens are built with (pipelines,
// upload context, shadow map, spot light, physics world, a camera), on the resource tests' bring-up, and one frame
// drawn as the frame of play draws it.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "CommandRecorder.h"
#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/Player/CameraForGLFW.h"
#include "GameLogic/SceneGraph/SceneNode.h"
#include "GameLogic/SceneGraph/UniformBlock.h"
#include "PictureFiles.h"
#include "ResourceTestFixture.h"

class RobotObject;
class GunObject;
class CrossObject;
class PizzaInHandObject;
class HudObject;
class StartScreen;

// What one frame recorded into the shadow map's command buffer and into the framework's.
struct FrameDraws {
    std::vector<RecordedDraw> shadow;
    std::vector<RecordedDraw> main;
};

class PlayObjectTest : public ResourceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The objects as the world set-up makes them, with its samplers and DDS upload arguments; a robot's body in
    // the fixture's physics world unless another is given.
    std::shared_ptr<RobotObject> makeRobot(glm::vec3 position);
    std::shared_ptr<RobotObject> makeRobot(glm::vec3 position, PhysicsWorld& world);
    std::shared_ptr<GunObject> makeGun();
    std::shared_ptr<CrossObject> makeCross();
    std::shared_ptr<PizzaInHandObject> makePizzaInHand();
    std::shared_ptr<HudObject> makeHud();
    std::shared_ptr<StartScreen> makeStartScreen();

    // Uniform passes, shadow pass and main pass of the frame of play on a root holding `objects`, after the root's
    // update; returns the draws of both passes once the GPU has finished the frame.
    FrameDraws drawFrame(const std::vector<std::shared_ptr<SceneNode>>& objects, const FrameTime& time);
    // Runs `presentOneFrame` and returns the image it presented, read before it went to the presentation engine;
    // returns once the GPU is idle.
    RgbPicture pictureOfPresentedFrame(const std::function<void()>& presentOneFrame);

    GamePipelines pipelines;
    std::unique_ptr<ShadowLightAndUploads> support;
    PhysicsWorld physics{glm::vec3(0.0f, -10.0f, 0.0f)};
    Student::CameraForGLFW camera;
    glm::vec4 screenSize{800.0f, 800.0f, 0.0f, 0.0f};

private:
    TempTree scratch_;
};

// A screen-space object's block: identity model and model-view-projection matrices, the 800 x 800 screen, the flag,
// and nothing from the light pass.
void expectScreenSpaceBlock(const UniformBlock& block, int32_t crosshairFlag);

// A picture file decoded to RGB.
RgbPicture loadPicture(const std::string& path);
// The pixel at (x, y) of a picture.
glm::ivec3 pixelAt(const RgbPicture& picture, uint32_t x, uint32_t y);
