// The rules of one game as a table of calls: each case is a fresh record over one real HUD and one real carried
// pizza, given the world set-up's pile and doors, and the state after each call is checked whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameLogic/Rules/GameProgress.h"
#include "GameLogic/SceneGraph/HudObject.h"
#include "GameLogic/SceneGraph/PizzaInHandObject.h"
#include "PlayObjectFixture.h"

namespace {

const glm::vec2 pile(3.0f, 4.5f);
const std::vector<glm::vec2> doors = {{-24.0f, 19.0f}, {24.0f, -20.0f}, {-23.0f, 11.0f},
                                      {24.0f, 9.0f},   {-25.0f, 40.0f}, {24.0f, 39.0f}};

glm::vec3 at(glm::vec2 point, float height = 2.0f)
{
    return {point.x, height, point.y};
}

// Far from the pile and from every door.
const glm::vec3 away(0.0f, 2.0f, 30.0f);
const glm::vec3 atPile = at(pile + glm::vec2(0.0f, -2.0f));
const glm::vec3 robotAtPile(3.0f, 0.5f, 4.0f);
const glm::vec3 robotFarAway(-15.0f, 3.5f, 20.0f);
const std::vector<glm::vec3> noRobot;

struct RulesState {
    bool decided; // what update returned
    bool won;
    bool lost;
    uint32_t deliveredCount;
    int hudImage; // index into the HUD's descriptorSets
    bool pizzaShown;
    unsigned served; // bit j: delivery point j served
};

// The state before the first call, and after every call that changes nothing.
constexpr RulesState start{false, false, false, 0, 4, true, 0b000001};

struct RulesCall {
    glm::vec3 player;
    std::vector<glm::vec3> robots;
    RulesState after;
};

struct RulesCase {
    std::string name;
    std::vector<RulesCall> calls;
    bool withDoors = true;
};

// The deliveries of a whole game, each followed by a pick-up; the fifth wins.
std::vector<RulesCall> wholeGame()
{
    return {
        {at(doors[1]), noRobot, {false, false, false, 1, 3, false, 0b000011}},
        {atPile, noRobot, {false, false, false, 1, 3, true, 0b000011}},
        {at(doors[2]), noRobot, {false, false, false, 2, 2, false, 0b000111}},
        {atPile, noRobot, {false, false, false, 2, 2, true, 0b000111}},
        {at(doors[3]), noRobot, {false, false, false, 3, 1, false, 0b001111}},
        {atPile, noRobot, {false, false, false, 3, 1, true, 0b001111}},
        {at(doors[4]), noRobot, {false, false, false, 4, 0, false, 0b011111}},
        {atPile, noRobot, {false, false, false, 4, 0, true, 0b011111}},
        {at(doors[5]), noRobot, {true, true, false, 5, 0, false, 0b111111}},
    };
}

std::vector<RulesCase> rulesCases()
{
    std::vector<RulesCase> cases = {
        {"a robot exactly 3 from the pile does not lose",
         {{away, {at(pile + glm::vec2(3.0f, 0.0f)), at(pile + glm::vec2(0.0f, -3.0f), -40.0f)}, start}}},
        {"a robot 2.99 from the pile loses whatever its height",
         {{away, {robotFarAway, at(pile + glm::vec2(2.99f, 0.0f), 50.0f)}, {true, false, true, 0, 4, true, 0b000001}}}},
        {"a robot at the pile stops a delivery in the same call",
         {{at(doors[1]), {robotAtPile}, {true, false, true, 0, 4, true, 0b000001}}}},
        {"a robot at the pile stops a pick-up; without it the pick-up goes on and the call decides nothing",
         {{at(doors[1]), noRobot, {false, false, false, 1, 3, false, 0b000011}},
          {atPile, {robotAtPile}, {true, false, true, 1, 3, false, 0b000011}},
          {atPile, noRobot, {false, false, true, 1, 3, true, 0b000011}},
          {at(doors[2]), {robotAtPile}, {true, false, true, 1, 3, true, 0b000011}}}},
        {"the first point is served from the start", {{at(doors[0] + glm::vec2(1.0f, 0.5f)), noRobot, start}}},
        {"door and pile reach are strict",
         {{at(doors[1] + glm::vec2(2.0f, 0.0f)), noRobot, start},
          {at(doors[1] + glm::vec2(1.99f, 0.0f)), noRobot, {false, false, false, 1, 3, false, 0b000011}},
          {at(pile + glm::vec2(0.0f, 3.0f)), noRobot, {false, false, false, 1, 3, false, 0b000011}},
          {at(pile + glm::vec2(0.0f, 2.99f)), noRobot, {false, false, false, 1, 3, true, 0b000011}}}},
        {"an empty hand delivers nothing until the pile",
         {{at(doors[1]), noRobot, {false, false, false, 1, 3, false, 0b000011}},
          {at(doors[2]), noRobot, {false, false, false, 1, 3, false, 0b000011}},
          {atPile, noRobot, {false, false, false, 1, 3, true, 0b000011}},
          {at(doors[2]), noRobot, {false, false, false, 2, 2, false, 0b000111}}}},
        {"a served door takes no second pizza",
         {{at(doors[1]), noRobot, {false, false, false, 1, 3, false, 0b000011}},
          {atPile, noRobot, {false, false, false, 1, 3, true, 0b000011}},
          {at(doors[1]), noRobot, {false, false, false, 1, 3, true, 0b000011}}}},
        {"a jump high above the pile still picks up",
         {{at(doors[1]), noRobot, {false, false, false, 1, 3, false, 0b000011}},
          {at(pile, 40.0f), noRobot, {false, false, false, 1, 3, true, 0b000011}}}},
        {"without doors nothing is delivered", {{at(doors[1]), noRobot, start}}, false},
    };

    RulesCase won{"five deliveries win; the HUD keeps its last count", wholeGame()};
    cases.push_back(won);

    // With the end checks off the calls go on after the win: pick-ups still happen, every call returns true,
    // and a robot at the pile adds the loss.
    RulesCase wonThenLost{"with the end checks off a won game can also be lost", wholeGame()};
    wonThenLost.calls.push_back({atPile, noRobot, {true, true, false, 5, 0, true, 0b111111}});
    wonThenLost.calls.push_back({away, noRobot, {true, true, false, 5, 0, true, 0b111111}});
    wonThenLost.calls.push_back({away, {robotAtPile}, {true, true, true, 5, 0, true, 0b111111}});
    cases.push_back(wonThenLost);
    return cases;
}

unsigned servedMask(const std::vector<bool>& delivered)
{
    unsigned mask = 0;
    for (std::size_t j = 0; j < delivered.size(); ++j)
        if (delivered[j])
            mask |= 1u << j;
    return mask;
}

class GameRules : public PlayObjectTest {};

} // namespace

TEST_F(GameRules, EveryCallDecidesAsTheRulesSay)
{
    const std::shared_ptr<HudObject> hud = makeHud();
    const std::shared_ptr<PizzaInHandObject> pizza = makePizzaInHand();
    ASSERT_EQ(hud->descriptorSets.size(), 5u);
    for (const RulesCase& rulesCase : rulesCases()) {
        SCOPED_TRACE(rulesCase.name);
        // A new game: the HUD shows 5 and the pizza is carried, as the objects start.
        hud->descriptorSet = hud->descriptorSets[start.hudImage];
        pizza->shown = true;
        GameProgress rules;
        rules.hud = hud;
        rules.pizzaInHand = pizza;
        rules.pilePosition = pile;
        if (rulesCase.withDoors)
            rules.deliveryPoints = doors;
        for (std::size_t i = 0; i < rulesCase.calls.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "call " << i + 1);
            const RulesCall& call = rulesCase.calls[i];
            const RulesState& expected = call.after;
            EXPECT_EQ(rules.update(call.player, call.robots), expected.decided);
            EXPECT_EQ(rules.won, expected.won);
            EXPECT_EQ(rules.lost, expected.lost);
            EXPECT_EQ(rules.deliveredCount, expected.deliveredCount);
            EXPECT_EQ(rules.carrying, expected.pizzaShown);
            EXPECT_EQ(hud->descriptorSet, hud->descriptorSets[expected.hudImage]);
            EXPECT_EQ(pizza->shown, expected.pizzaShown);
            EXPECT_EQ(servedMask(rules.delivered), expected.served);
            EXPECT_EQ(rules.delivered.size(), 6u);
        }
    }
    hud->destroyTextures();
}
