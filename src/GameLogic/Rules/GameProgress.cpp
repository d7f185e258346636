/*
 * Decides the game from ground distances, once per call. Robots at the pile are tested first, so a
 * loss takes precedence over a delivery in the same call; then come the pick-up, the doors and the
 * win. hud, pizzaInHand and the points must be set before update() is used.
 */
#include "GameLogic/Rules/GameProgress.h"

#include <cmath>

#include "GameLogic/SceneGraph/HudObject.h"
#include "GameLogic/SceneGraph/PizzaInHandObject.h"

namespace {

constexpr float pileReach = 3.0f;
constexpr float doorReach = 2.0f;
constexpr std::size_t pointCount = 6;

// The point's y holds a world z: from (3, 7, 4) to (0, 0) the distance is 5, whatever the height.
float groundDistance(const glm::vec3& position, const glm::vec2& point)
{
    const float dx = position.x - point.x;
    const float dz = position.z - point.y;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

GameProgress::GameProgress() : delivered(pointCount, false)
{
    // Marked without raising deliveredCount, so the start point neither counts towards the target
    // nor accepts a pizza.
    delivered[startIndex] = true;
}

bool GameProgress::update(const glm::vec3& playerPosition, const std::vector<glm::vec3>& robotPositions)
{
    for (const glm::vec3& robot : robotPositions) {
        if (groundDistance(robot, pilePosition) < pileReach) {
            lost = true;
            return true;
        }
    }
    if (groundDistance(playerPosition, pilePosition) < pileReach) {
        carrying = true;
        pizzaInHand->shown = true;
    }
    for (std::size_t j = 0; j < deliveryPoints.size(); ++j) {
        // deliverAt clears carrying, so one pizza serves one door even where two are in reach.
        if (groundDistance(playerPosition, deliveryPoints[j]) < doorReach && carrying && j < delivered.size() &&
            !delivered[j])
            deliverAt(j);
    }
    if (deliveredCount == deliveryTarget) {
        won = true;
        return true;
    }
    return false;
}

void GameProgress::deliverAt(std::size_t point)
{
    delivered[point] = true;
    ++deliveredCount;
    carrying = false;
    const uint32_t remaining = deliveryTarget - deliveredCount;
    // At zero, remaining - 1 would wrap around, being unsigned.
    if (remaining != 0) {
        const std::vector<VkDescriptorSet>& sets = hud->descriptorSets;
        hud->descriptorSet = remaining < sets.size() ? sets[remaining - 1] : sets[0];
    }
    pizzaInHand->shown = false;
}
