/*
 * Owns the game's objects and gives them up in a fixed order, either step by step at shut-down or
 * from the destructor when a run ends early. A null device marks the record as already released,
 * which keeps the destructor from waiting on a device that is gone.
 */
#include "GameLogic/Run/GameWorld.h"

#include "GameLogic/MovingLogic/MovementManager.h"
#include "GameLogic/NavGraph/NavGraph.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/Player/Player.h"
#include "GameLogic/Rules/GameProgress.h"
#include "GameLogic/SceneGraph/CrossObject.h"
#include "GameLogic/SceneGraph/GunObject.h"
#include "GameLogic/SceneGraph/HudObject.h"
#include "GameLogic/SceneGraph/PizzaInHandObject.h"
#include "GameLogic/SceneGraph/PizzaPile.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "GameLogic/SceneGraph/ScooterObject.h"
#include "GameLogic/SceneGraph/SpaceshipObject.h"
#include "GameLogic/SceneGraph/StartScreen.h"
#include "GameLogic/SceneGraph/StreetNode.h"
#include "GameLogic/SceneGraph/WallObject.h"

GameWorld::GameWorld(VkDevice device) : device(device) {}

GameWorld::~GameWorld()
{
    if (device != VK_NULL_HANDLE)
        vkDeviceWaitIdle(device);
    // Harmless after a normal shut-down, as resetting an empty pointer does nothing. The members
    // then go in reverse order of declaration, the player before the physics world.
    releaseGameObjects();
}

void GameWorld::destroyScreenTextures()
{
    if (hud)
        hud->destroyTextures();
    if (startScreen)
        startScreen->destroyTextures();
}

void GameWorld::releaseGameObjects()
{
    // The rules share ownership of the HUD and the carried pizza, so they let go first.
    gameProgress.reset();
    root.reset();
    gun.reset();
    street.reset();
    for (std::shared_ptr<WallObject>& wall : walls)
        wall.reset();
    spaceship.reset();
    scooter.reset();
    pizzaPile.reset();
    robots.clear();
    pizzaInHand.reset();
    crosshair.reset();
    hud.reset();
    startScreen.reset();
    movementManager.reset();
    navGraph.reset();
    // Nothing of this record uses the device any more.
    device = VK_NULL_HANDLE;
}
