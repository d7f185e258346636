#pragma once
// The whole game world built as the entry point builds it (pipelines, shared objects, physics and player, support
// objects, the scene with a pinned scenery seed), on the test bring-up, with the frame of play over it. The test
// sets the pace: play starts at clock zero and every frame moves the frame clock and the camera's clock by one
// tick, so each frame takes the same physics steps, however fast the machine is.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "CommandRecorder.h"
#include "GameLogic/Run/FrameOfPlay.h"
#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/Run/GameWorld.h"
#include "VulkanTestFixture.h"
#include "GameLogic/Run/SharedRenderObjects.h"

// Where the player stands in a walkthrough: ground points (x, z) inside the rules' reach and clear of the houses
// and the scooter, so that no body pushes the player out of reach.
namespace standingSpot {
const glm::vec2 pile(3.0f, 2.5f);                  // 2 from the pile, in front of the scooter
const glm::vec2 unservedDoors[] = {{22.5f, -20.0f}, // 1.5 from each of the doors 2 to 6, towards the street
                                   {-21.5f, 11.0f},
                                   {22.5f, 9.0f},
                                   {-23.5f, 40.0f},
                                   {22.5f, 39.0f}};
} // namespace standingSpot

// A seed whose random trees and rocks leave every standing spot free.
constexpr uint32_t clearScenerySeed = 1765891201u;

class WorldOfPlayTest : public VulkanTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The seed of the world's random trees and rocks.
    virtual uint32_t scenerySeed() const { return clearScenerySeed; }

    // The player's body at the ground point at its spawn height, at rest (world transform, interpolation and motion
    // state, velocities), as if it had walked there.
    void placePlayer(glm::vec2 groundPoint);
    // One frame of play without drawing; false when the game was decided (the loop would leave here).
    bool advanceFrame();
    // Frames through the game's own play loop until `count` have been drawn and presented, or the game is decided
    // (the loop then leaves before drawing). Returns the number drawn.
    int playFrames(int count);
    // The end screen as the game runs it, with Escape already held so that it returns after one frame: that frame
    // draws the start screen's image `image` alone.
    void expectEndScreenShows(int image);

    // Draws recorded into the framework's command buffers (not the shadow map's) since the last recorded::clear.
    std::vector<RecordedDraw> mainPassDraws() const;
    // The ground distance of the robot nearest to the pile.
    float nearestRobotToPile() const;

    static constexpr int width = 800;
    static constexpr int height = 800;
    static constexpr float tick = 0.05f; // seconds per frame
    GamePipelines pipelines;
    SharedRenderObjects shared;
    std::unique_ptr<GameWorld> world;
    std::unique_ptr<ShadowLightAndUploads> support;
    std::unique_ptr<FrameOfPlay> frame;
    int framesPlayed = 0;

private:
    void beginFrame();
};
