#pragma once
// The rules of one game: pick-ups at the pile, deliveries at the doors, the win and the loss. Drives the HUD's
// count image and the visibility of the carried pizza.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class HudObject;
class PizzaInHandObject;

class GameProgress {
public:
    GameProgress();

    // Positions are body origins; only x and z count. True when this call decides the game.
    bool update(const glm::vec3& playerPosition, const std::vector<glm::vec3>& robotPositions);

    uint32_t deliveryTarget = 5;
    glm::vec2 pilePosition{0.0f};
    std::vector<glm::vec2> deliveryPoints;
    uint32_t startIndex = 0; // the point served from the start
    std::shared_ptr<HudObject> hud;
    std::shared_ptr<PizzaInHandObject> pizzaInHand;
    bool lost = false;
    bool won = false;
    bool carrying = true;
    uint32_t deliveredCount = 0;
    std::vector<bool> delivered;

private:
    void deliverAt(std::size_t point);
};
