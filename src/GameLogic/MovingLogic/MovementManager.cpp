/*
 * Plans walks over the navigation grid and hands them to scene objects. A first walk starts at the
 * object's assigned node, a re-planned one at the node under its body; both run the same A* search
 * and store its result only when it is not empty, so a failed plan leaves the object's current
 * walk untouched. The search keeps its state in local arrays indexed by node creation index, so
 * nothing carries over between searches and the grid's nodes are not modified. Progress and
 * failures are reported on standard output and in the log.
 */
#include "GameLogic/MovingLogic/MovementManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <queue>
#include <sstream>
#include <string>
#include <utility>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "GameLogic/SceneGraph/SceneObject.h"
#include "KstLog.h"

namespace {

// "(x, z)" in the stream's default float format, whatever std::cout's current settings are.
std::string coordinates(glm::vec2 position)
{
    std::ostringstream text;
    // The vector's y component holds world z.
    text << "(" << position.x << ", " << position.y << ")";
    return text.str();
}

void printLine(const std::string& text)
{
    std::cout << text << std::endl;
}

// An open-queue entry: the f value it was pushed with, then the node's creation index, which orders equal
// f values the same way on every run.
using OpenEntry = std::pair<float, uint32_t>;
using OpenQueue = std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>>;

} // namespace

MovementManager::MovementManager(std::shared_ptr<NavGraph> navGraph) : navGraph(std::move(navGraph)) {}

// Serves both as the cost of a link and as the estimate to the target. A straight grid link of one
// unit costs 1, a diagonal one about 1.414, and no chain of links can be shorter than the straight
// line, so the estimate never exceeds the remaining cost.
float MovementManager::heuristic(const NavGraphNode& a, const NavGraphNode& b)
{
    const float dx = a.position.x - b.position.x;
    const float dz = a.position.y - b.position.y;
    return std::sqrt(dx * dx + dz * dz);
}

NavPath MovementManager::findPath(std::shared_ptr<NavGraphNode> start, std::shared_ptr<NavGraphNode> target)
{
    // This also rejects null and nodes of another grid, whose index could lie outside the arrays
    // below or denote a different node. It has to come before the first dereference of start and
    // target.
    if (!navGraph->contains(start.get()) || !navGraph->contains(target.get())) {
        KST_LOG_WARNING("A* needs a start and a target node of the navigation grid.");
        return {};
    }
    KST_LOG("Starting A* with Start Node at: " + glm::to_string(start->position) +
            " and Target Node at: " + glm::to_string(target->position));
    if (!start->walkable || !target->walkable) {
        KST_LOG("Start or target node is not walkable.");
        return {};
    }
    KST_LOG("Inside A*");

    // The search state, indexed by node creation index. There is no closed set: a node taken from the queue
    // goes back in when a later node improves its g, and a node still queued keeps the f it was pushed with.
    const size_t nodeCount = navGraph->nodes.size();
    // Infinity marks a node not reached yet, so the first finite cost offered to it wins.
    std::vector<float> g(nodeCount, std::numeric_limits<float>::infinity());
    std::vector<const NavGraphNode*> cameFrom(nodeCount, nullptr);
    std::vector<char> inOpenSet(nodeCount, 0);
    OpenQueue open;

    g[start->index] = 0.0f;
    open.emplace(heuristic(*start, *target), start->index);
    inOpenSet[start->index] = 1;

    while (!open.empty()) {
        // The queue is ordered by std::greater, so the top is the smallest f and, among equal
        // ones, the lowest index.
        const NavGraphNode* current = navGraph->nodes[open.top().second].get();
        open.pop();
        inOpenSet[current->index] = 0;

        // When start is the target, this holds on the first pass with no predecessor recorded, and
        // the returned path is empty.
        if (current->position == target->position) {
            KST_LOG("END PATH");
            return reconstructPath(cameFrom, current);
        }
        for (const NavGraphNode* neighbour : current->neighbours) {
            const float tentative = g[current->index] + heuristic(*current, *neighbour);
            // Strictly less keeps the first of two equally cheap predecessors. It also protects
            // the start: its g is 0 and link costs are not negative, so it never gets a
            // predecessor, and the walk back in reconstructPath ends there.
            if (tentative < g[neighbour->index]) {
                cameFrom[neighbour->index] = current;
                g[neighbour->index] = tentative;
                if (!inOpenSet[neighbour->index]) {
                    open.emplace(tentative + heuristic(*target, *neighbour), neighbour->index);
                    inOpenSet[neighbour->index] = 1;
                }
            }
        }
    }
    // The queue ran dry: every node linked to the start, directly or through others, was expanded
    // without meeting the target.
    return {};
}

NavPath MovementManager::reconstructPath(const std::vector<const NavGraphNode*>& cameFrom,
                                         const NavGraphNode* goal) const
{
    NavPath path;
    // With start A, then B, then goal C, this collects C and B and stops at A, which has no
    // predecessor; reversing gives B, C. The search works on raw pointers, so the shared pointer
    // is fetched from the grid by index.
    for (const NavGraphNode* node = goal; cameFrom[node->index]; node = cameFrom[node->index])
        path.push_back(navGraph->nodes[node->index]);
    std::reverse(path.begin(), path.end());
    return path;
}

void MovementManager::storePath(SceneObject& object, NavPath newPath)
{
    // The three fields change together because followPath reads them as one: an index left at 4
    // would make a new path of two nodes look finished, and without the moving flag the body stays
    // put.
    object.path = std::move(newPath);
    object.pathIndex = 0;
    object.moving = true;
}

void MovementManager::moveTo(std::shared_ptr<SceneObject> object, float x, float y)
{
    const std::shared_ptr<NavGraphNode> start = object->currentNode;
    // The lookup matches positions exactly, so coordinates between two nodes yield no target.
    const std::shared_ptr<NavGraphNode> target = navGraph->getNodeAt(x, y);
    if (!start || !target) {
        printLine("Invalid start or target node.");
        return;
    }
    NavPath newPath = findPath(start, target);
    if (newPath.empty()) {
        printLine("No path available from " + coordinates(start->position) + " to " +
                  coordinates(target->position) + ".");
        return;
    }
    // Counted before the move below, which gives the vector's contents away.
    const size_t steps = newPath.size();
    storePath(*object, std::move(newPath));
    printLine("Path found with " + std::to_string(steps) + " steps.");
}

void MovementManager::onObjectMoved(std::shared_ptr<SceneObject> object, float x, float z)
{
    // Once the last node is reached the index equals the path size, and the object's currentNode
    // stands in for the node being walked to.
    const bool walkingToANode = object->pathIndex < object->path.size();
    const std::shared_ptr<NavGraphNode> current =
        walkingToANode ? object->path[object->pathIndex] : object->currentNode;
    // Floor rounds toward negative infinity: a body at (2.7, -0.3) is looked up at (2, -1), not
    // (2, 0).
    const std::shared_ptr<NavGraphNode> newNode = navGraph->getNodeAt(std::floor(x), std::floor(z));

    printLine("Current Node: " + (current ? coordinates(current->position) : std::string("none")));
    printLine("New Position: " + coordinates(glm::vec2(x, z)));
    if (!newNode) {
        printLine("New node is invalid.");
        return;
    }
    // Comparing pointers is enough, since the grid hands out the same shared node for a position
    // each time.
    if (newNode == current) {
        printLine("New node is the same as the current node.");
        return;
    }
    const std::shared_ptr<NavGraphNode> target = navGraph->getNodeAt(targetX, targetZ);
    if (!target) {
        printLine("Object has no target node.");
        return;
    }
    printLine("Target Node: " + coordinates(target->position));

    NavPath newPath = findPath(newNode, target);
    // Also taken when the body is already over the target node, because a path leaves out its
    // start.
    if (newPath.empty()) {
        printLine("No new path available from " + coordinates(newNode->position) + " to " +
                  coordinates(target->position) + ".");
        return;
    }
    const size_t length = newPath.size();
    storePath(*object, std::move(newPath));
    printLine("Path recalculated. New path length: " + std::to_string(length));
}
