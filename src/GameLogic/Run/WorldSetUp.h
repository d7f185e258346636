#pragma once
// The world set-up: the physics world and the player, then the scene in its fixed order, framed by the
// loading image and the press-Enter image.
#include <cstdint>
#include <optional>

#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/Run/GameWorld.h"
#include "vulkanInitialization/VulkanBringUp.h"
#include "GameLogic/Run/SharedRenderObjects.h"

struct GLFWwindow;

struct WorldSetUpContext {
    GLFWwindow* window = nullptr;
    VulkanBringUp* vulkan = nullptr;
    SharedRenderObjects* shared = nullptr;
    ShadowLightAndUploads* support = nullptr;
    const GamePipelines* pipelines = nullptr;
    int width = 0;
    int height = 0;
};

// The physics world with gravity (0, -10, 0) and the player at (0, 2, 5) with its camera; logs "PASSES physics".
void createPhysicsAndPlayer(GameWorld& world, GLFWwindow* window, int width, int height);

// The loading image, every scene object in its order, the robots' first paths, the frame clock and the first
// scene update, the rules, then the press-Enter image. The random scenery is seeded with the calendar time in
// seconds, taken when the scenery is placed; a test pins the seed for a known placement.
void buildScene(GameWorld& world, const WorldSetUpContext& context, std::optional<uint32_t> scenerySeed = {});
