#pragma once
// Plans a scene object's walk over the navigation grid with A* and stores it in the object.
#include <memory>
#include <vector>

#include "GameLogic/NavGraph/NavGraph.h"

class SceneObject;

using NavPath = std::vector<std::shared_ptr<NavGraphNode>>;

class MovementManager {
public:
    // The grid node beside the pizza pile that every re-planned walk heads for.
    static constexpr float targetX = 3.0f;
    static constexpr float targetZ = 3.0f;

    explicit MovementManager(std::shared_ptr<NavGraph> navGraph);

    // The nodes after start up to and including target, or empty (start or target not walkable, target out of
    // reach, start already at the target). Only the start and target are tested for walkability.
    NavPath findPath(std::shared_ptr<NavGraphNode> start, std::shared_ptr<NavGraphNode> target);
    // Straight-line distance on the ground plane.
    static float heuristic(const NavGraphNode& a, const NavGraphNode& b);
    // cameFrom[node index] is the node the search reached that node from, or null. The path ends at goal and
    // leaves out the node without an entry it starts from.
    NavPath reconstructPath(const std::vector<const NavGraphNode*>& cameFrom, const NavGraphNode* goal) const;

    // The first path: from the object's currentNode to the node at (x, y).
    void moveTo(std::shared_ptr<SceneObject> object, float x, float y);
    // Re-plans from the node at or below the body's position (x, z) to the target node.
    void onObjectMoved(std::shared_ptr<SceneObject> object, float x, float z);

    std::shared_ptr<NavGraph> navGraph;

private:
    void storePath(SceneObject& object, NavPath newPath);
};
