#pragma once
// One lattice point of the navigation grid, on the ground plane: position = (world x, world z).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class NavGraphNode {
public:
    NavGraphNode(glm::vec2 position, uint32_t index) : position(position), index(index) {}

    const glm::vec2 position;
    // Filled once when the grid links its nodes. The grid owns every node, so these only refer to them.
    std::vector<NavGraphNode*> neighbours;
    // Cleared by obstacles during set-up, never set back.
    bool walkable = true;
    // The node's place in NavGraph::nodes: the searches index their state by it and break ties with it.
    const uint32_t index;
};
