#pragma once
// Everything the world set-up builds and the frame of play uses, held for the whole run.
#include <array>
#include <memory>
#include <vector>

#include <vulkan/vulkan.h>

#include "GameLogic/SceneGraph/SceneNode.h"

class PhysicsWorld;
class Player;
class StartScreen;
class GunObject;
class StreetNode;
class WallObject;
class NavGraph;
class SpaceshipObject;
class ScooterObject;
class PizzaPile;
class RobotObject;
class PizzaInHandObject;
class CrossObject;
class HudObject;
class MovementManager;
class GameProgress;

class GameWorld {
public:
    explicit GameWorld(VkDevice device);
    // Waits for the device first, so that a run that an error ends does not destroy buffers in use.
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Shut-down, in this order, once the device is idle: the Vulkan objects of the HUD's and the start screen's
    // textures, then every game object (their destructors release buffers through the framework, which must
    // still stand). The physics world and the player go with this record, last of all.
    void destroyScreenTextures();
    void releaseGameObjects();

    VkDevice device = VK_NULL_HANDLE;
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<Player> player;
    std::shared_ptr<NavGraph> navGraph;
    std::unique_ptr<MovementManager> movementManager;
    std::shared_ptr<StartScreen> startScreen;
    std::shared_ptr<SceneNode> root;
    std::shared_ptr<GunObject> gun;
    std::shared_ptr<StreetNode> street;
    std::array<std::shared_ptr<WallObject>, 4> walls; // in creation order
    std::shared_ptr<SpaceshipObject> spaceship;
    std::shared_ptr<ScooterObject> scooter;
    std::shared_ptr<PizzaPile> pizzaPile;
    std::vector<std::shared_ptr<RobotObject>> robots; // in creation order
    std::shared_ptr<PizzaInHandObject> pizzaInHand;
    std::shared_ptr<CrossObject> crosshair;
    std::shared_ptr<HudObject> hud;
    FrameTime frameTime;
    std::unique_ptr<GameProgress> gameProgress;
};
