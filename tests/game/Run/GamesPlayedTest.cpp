// Whole games over the real world set-up, through the frame of play and the game's own play loop: the scene is
// updated and drawn under the validation gate, the rules read the bodies' positions, and the end screen shows the
// outcome.
#include <algorithm>

#include <gtest/gtest.h>

#include "GameLogic/Player/Player.h"
#include "GameLogic/Rules/GameProgress.h"
#include "GameLogic/SceneGraph/HudObject.h"
#include "GameLogic/SceneGraph/PizzaInHandObject.h"
#include "WorldOfPlayFixture.h"

namespace {

// The start screen's images.
constexpr int wonImage = 2;
constexpr int lostImage = 3;
// The HUD's images.
constexpr int countFiveImage = 4;

class WonGame : public WorldOfPlayTest {
protected:
    // What the main pass of the last frame drew: the HUD's sets among its draws, and whether the carried pizza's
    // materials were drawn.
    std::vector<VkDescriptorSet> hudSetsDrawn() const
    {
        std::vector<VkDescriptorSet> sets;
        const std::vector<VkDescriptorSet>& hudSets = world->hud->descriptorSets;
        for (const RecordedDraw& draw : mainPassDraws())
            if (std::find(hudSets.begin(), hudSets.end(), draw.set) != hudSets.end())
                sets.push_back(draw.set);
        return sets;
    }

    bool carriedPizzaDrawn() const
    {
        for (const RecordedDraw& draw : mainPassDraws())
            for (const auto& material : world->pizzaInHand->materialDescriptorSets)
                if (draw.set == material.second)
                    return true;
        return false;
    }

    // One drawn frame with the player at `spot`; the rules' HUD image and pizza as expected, and drawn so.
    void playFrameAt(glm::vec2 spot, int hudImage, bool pizzaShown)
    {
        placePlayer(spot);
        recorded::clear();
        ASSERT_EQ(playFrames(1), 1);
        const glm::vec3 player = world->player->getPosition();
        EXPECT_NEAR(player.x, spot.x, 0.01f);
        EXPECT_NEAR(player.z, spot.y, 0.01f);
        const VkDescriptorSet expectedSet = world->hud->descriptorSets[hudImage];
        EXPECT_EQ(world->hud->descriptorSet, expectedSet);
        EXPECT_EQ(hudSetsDrawn(), std::vector<VkDescriptorSet>{expectedSet});
        EXPECT_EQ(world->pizzaInHand->shown, pizzaShown);
        EXPECT_EQ(carriedPizzaDrawn(), pizzaShown);
    }
};

using LostGame = WorldOfPlayTest;

} // namespace

// Start, then each unserved door with the pile in between: the HUD counts 5, 4, 3, 2, 1 and the pizza comes and
// goes; the fifth delivery decides the game before anything of its frame is drawn, and the end screen shows the
// won image. All of it inside the robots' first ten seconds.
TEST_F(WonGame, FiveDeliveriesWinAndTheEndScreenShowsTheWonImage)
{
    const GameProgress& rules = *world->gameProgress;
    playFrameAt(glm::vec2(0.0f, 5.0f), countFiveImage, true);
    for (int door = 0; door < 4; ++door) {
        SCOPED_TRACE(testing::Message() << "delivery " << door + 1);
        const int remainingImage = 3 - door;
        playFrameAt(standingSpot::unservedDoors[door], remainingImage, false);
        EXPECT_EQ(rules.deliveredCount, static_cast<uint32_t>(door + 1));
        playFrameAt(standingSpot::pile, remainingImage, true);
    }
    ASSERT_FALSE(rules.won);

    placePlayer(standingSpot::unservedDoors[4]);
    recorded::clear();
    EXPECT_EQ(playFrames(1), 0);
    EXPECT_TRUE(recorded::draws().empty());
    EXPECT_EQ(recorded::presents(), 0);
    EXPECT_TRUE(rules.won);
    EXPECT_FALSE(rules.lost);
    EXPECT_EQ(rules.deliveredCount, 5u);
    EXPECT_EQ(world->hud->descriptorSet, world->hud->descriptorSets[0]);
    EXPECT_FALSE(world->pizzaInHand->shown);
    EXPECT_LE(world->frameTime.total, 10.0f);

    expectEndScreenShows(wonImage);
}

// The player stays at the start; after ten seconds the robots walk their first paths towards the pile. The rules
// read the robots' bodies before the frame's scene update, so the game is lost in the first frame that begins with
// a robot within 3 of the pile.
TEST_F(LostGame, ARobotAtThePileLosesAndTheEndScreenShowsTheLostImage)
{
    const GameProgress& rules = *world->gameProgress;
    const float spawnDistance = nearestRobotToPile();
    while (framesPlayed * tick < 10.0f)
        ASSERT_TRUE(advanceFrame());
    EXPECT_FLOAT_EQ(nearestRobotToPile(), spawnDistance);

    // The robots are drawn from now on.
    recorded::clear();
    ASSERT_EQ(playFrames(3), 3);
    EXPECT_LT(nearestRobotToPile(), spawnDistance);

    bool decided = false;
    float seenByTheRules = nearestRobotToPile();
    float seenTheFrameBefore = seenByTheRules;
    while (!decided && framesPlayed * tick < 60.0f) {
        seenTheFrameBefore = seenByTheRules;
        seenByTheRules = nearestRobotToPile();
        decided = !advanceFrame();
    }
    ASSERT_TRUE(decided);
    EXPECT_TRUE(rules.lost);
    EXPECT_FALSE(rules.won);
    EXPECT_LT(seenByTheRules, 3.0f);
    EXPECT_GE(seenTheFrameBefore, 3.0f);
    EXPECT_EQ(rules.deliveredCount, 0u);

    expectEndScreenShows(lostImage);
}
