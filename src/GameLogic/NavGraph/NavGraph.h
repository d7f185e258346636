#pragma once
// The navigation grid: a lattice of nodes one cell apart over the street, each linked to its up to eight
// lattice neighbours. Robots plan their walks over it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "GameLogic/NavGraph/NavGraphNode.h"

class SceneObject;
class StreetNode;

class NavGraph {
public:
    // The grid over the street's extent.
    explicit NavGraph(std::shared_ptr<StreetNode> street);
    // extent = (size along x, unused, size along z, cell size). Nodes run x-major from (-x/2, -z/2) to
    // (x/2, z/2) inclusive, their coordinates accumulated by adding the cell size.
    explicit NavGraph(glm::vec4 extent);

    // Links every walkable node to its walkable lattice neighbours (offset 1), in the order
    // -x, +x, -z, +z, (-x,-z), (+x,-z), (-x,+z), (+x,+z).
    void connectNeighbours();
    // The node whose position equals (x, y) exactly, walkable or not; empty when there is none.
    std::shared_ptr<NavGraphNode> getNodeAt(float x, float y) const;
    // Marks the 3 x 3 nodes around the lattice point at or below the body's position as not walkable, except
    // the nodes at the positions kept walkable.
    void addObstacle(std::shared_ptr<SceneObject> object, const std::vector<glm::vec2>& keptWalkable = {});
    // The object's currentNode becomes the node at its navOrigin; logged.
    void assignNode(std::shared_ptr<SceneObject> object);

    // Whether node is one of this grid's nodes.
    bool contains(const NavGraphNode* node) const;

    float width = 0.0f;
    float depth = 0.0f;
    float cellSize = 0.0f;
    std::vector<std::shared_ptr<NavGraphNode>> nodes; // in creation order

private:
    NavGraphNode* findNode(float x, float y) const;
    void addNode(float x, float z);
    void indexNodes();

    // Node index by position key (see NavGraph.cpp); holds the first node at each position.
    std::unordered_map<uint64_t, uint32_t> indexByPosition;
};
