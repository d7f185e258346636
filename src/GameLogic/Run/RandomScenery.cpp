/*
 * Turns one 32-bit seed into positions, body sizes and mesh transforms for the trees and rocks. A
 * single generator feeds both loops, trees first, so an added, dropped or reordered draw shifts
 * the values that follow it.
 */
#include "GameLogic/Run/RandomScenery.h"

#include <random>

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr int treeCount = 15;
constexpr int rockCount = 15;
constexpr float degreesToRadians = 0.017453292f;

class UnitDraws {
public:
    explicit UnitDraws(uint32_t seed) : generator_(seed) {}

    // The next 32-bit output as a float, times 2^-32.
    float next() { return static_cast<float>(generator_()) * 2.3283064365386963e-10f; }

private:
    std::mt19937 generator_;
};

glm::mat4 scaledAndTurned(float scale, float angle)
{
    return glm::rotate(glm::scale(glm::mat4(1.0f), glm::vec3(scale)), angle, glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

RandomScenery drawRandomScenery(uint32_t seed)
{
    UnitDraws u(seed);
    RandomScenery scenery;
    for (int k = 0; k < treeCount; ++k) {
        // Each draw has its own statement, which fixes the order. z spans -45 to 35 and x spans
        // -20 to 25; a draw of 0.5 gives z = -5 and x = 2.5.
        const float z = u.next() * 80.0f - 45.0f;
        const float x = u.next() * 45.0f - 20.0f;
        // A draw of 0.25 gives s = 2, hence half extents of (1, 4, 1).
        const float s = 2.0f * u.next() + 1.5f;
        const float a = u.next() * 360.0f * degreesToRadians;
        scenery.trees.push_back({glm::vec3(x, 1.0f, z), glm::vec3(0.5f * s, 2.0f * s, 0.5f * s), scaledAndTurned(s, a)});
    }
    for (int k = 0; k < rockCount; ++k) {
        const float z = u.next() * 80.0f - 45.0f;
        const float x = u.next() * 45.0f - 20.0f;
        const float s = u.next() * 0.59999996f + 0.1f;
        const float a = u.next() * 360.0f * degreesToRadians;
        scenery.rocks.push_back({glm::vec3(x, 1.0f, z), glm::vec3(4.0f * s, 0.25f, 4.0f * s), scaledAndTurned(s, a)});
    }
    return scenery;
}
