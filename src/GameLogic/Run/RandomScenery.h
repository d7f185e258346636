#pragma once
// The placements of the random trees and rocks, drawn from one MT19937 seeded with the calendar time.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

struct SceneryPlacement {
    glm::vec3 position{0.0f};
    glm::vec3 size{0.0f};      // the body's half extents
    glm::mat4 placement{1.0f}; // scale(s) x rotation about +y, baked into the mesh
};

struct RandomScenery {
    std::vector<SceneryPlacement> trees; // fifteen; tree k is of kind k mod 4
    std::vector<SceneryPlacement> rocks; // fifteen
};

// Every draw in the fixed order: per tree z, x, scale, angle; then per rock the same.
RandomScenery drawRandomScenery(uint32_t seed);
