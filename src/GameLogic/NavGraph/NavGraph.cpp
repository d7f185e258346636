#include "GameLogic/NavGraph/NavGraph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/SceneGraph/SceneObject.h"
#include "GameLogic/SceneGraph/StreetNode.h"
#include "KstLog.h"

namespace {

uint32_t bitsOf(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Two positions get the same key exactly when both components compare equal as floats: -0.0 is folded onto
// 0.0, and a NaN component, which equals nothing, has no key.
std::optional<uint64_t> positionKey(float x, float z)
{
    if (std::isnan(x) || std::isnan(z))
        return std::nullopt;
    const float foldedX = x == 0.0f ? 0.0f : x;
    const float foldedZ = z == 0.0f ? 0.0f : z;
    return (static_cast<uint64_t>(bitsOf(foldedX)) << 32) | bitsOf(foldedZ);
}

// Adds step to coordinate; false, leaving it, when that would not move it forward (a step that is not positive
// or too small for the coordinate's magnitude), so that a row ends instead of growing for ever.
bool stepForward(float& coordinate, float step)
{
    const float next = coordinate + step;
    if (!(next > coordinate))
        return false;
    coordinate = next;
    return true;
}

// floor(value) as an integer; empty when it is not finite or lies outside the 32-bit range.
std::optional<int64_t> floorToCell(float value)
{
    const float floored = std::floor(value);
    if (!(floored >= -2147483648.0f && floored < 2147483648.0f))
        return std::nullopt;
    return static_cast<int64_t>(floored);
}

// The lattice offsets of a node's neighbours, in link order.
constexpr float neighbourOffsets[8][2] = {{-1.0f, 0.0f},  {1.0f, 0.0f},  {0.0f, -1.0f}, {0.0f, 1.0f},
                                          {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};

// How far around the body's lattice point an obstacle reaches, whatever the object's size.
constexpr float obstacleMargin = 1.0f;

} // namespace

NavGraph::NavGraph(std::shared_ptr<StreetNode> street) : NavGraph(street->extent) {}

NavGraph::NavGraph(glm::vec4 extent) : width(extent.x), depth(extent.z), cellSize(extent.w)
{
    const float halfWidth = width * 0.5f;
    const float halfDepth = depth * 0.5f;
    for (float x = -halfWidth; x <= halfWidth;) {
        for (float z = -halfDepth; z <= halfDepth;) {
            addNode(x, z);
            if (!stepForward(z, cellSize))
                break;
        }
        if (!stepForward(x, cellSize))
            break;
    }
    indexNodes();
    connectNeighbours();
}

void NavGraph::addNode(float x, float z)
{
    nodes.push_back(std::make_shared<NavGraphNode>(glm::vec2(x, z), static_cast<uint32_t>(nodes.size())));
    nodes.back()->neighbours.reserve(std::size(neighbourOffsets));
}

void NavGraph::indexNodes()
{
    indexByPosition.reserve(nodes.size());
    // emplace keeps an existing entry, so each key stays with the first node at its position.
    for (const std::shared_ptr<NavGraphNode>& node : nodes)
        indexByPosition.emplace(*positionKey(node->position.x, node->position.y), node->index);
}

void NavGraph::connectNeighbours()
{
    for (const std::shared_ptr<NavGraphNode>& node : nodes) {
        if (!node->walkable)
            continue;
        for (const auto& offset : neighbourOffsets) {
            NavGraphNode* neighbour = findNode(node->position.x + offset[0], node->position.y + offset[1]);
            if (neighbour && neighbour->walkable)
                node->neighbours.push_back(neighbour);
        }
    }
}

NavGraphNode* NavGraph::findNode(float x, float y) const
{
    const std::optional<uint64_t> key = positionKey(x, y);
    if (!key)
        return nullptr;
    const auto found = indexByPosition.find(*key);
    return found == indexByPosition.end() ? nullptr : nodes[found->second].get();
}

std::shared_ptr<NavGraphNode> NavGraph::getNodeAt(float x, float y) const
{
    const NavGraphNode* node = findNode(x, y);
    return node ? nodes[node->index] : nullptr;
}

bool NavGraph::contains(const NavGraphNode* node) const
{
    return node && node->index < nodes.size() && nodes[node->index].get() == node;
}

void NavGraph::addObstacle(std::shared_ptr<SceneObject> object, const std::vector<glm::vec2>& keptWalkable)
{
    if (!object || !object->physicsObject || !object->physicsObject->body) {
        KST_LOG_WARNING("An obstacle without a body marks no navigation node.");
        return;
    }
    const glm::vec3 position = object->physicsObject->getPosition();
    const std::optional<int64_t> jFirst = floorToCell((position.x - obstacleMargin) / cellSize);
    const std::optional<int64_t> jLast = floorToCell((position.x + obstacleMargin) / cellSize);
    const std::optional<int64_t> iFirst = floorToCell((position.z - obstacleMargin) / cellSize);
    const std::optional<int64_t> iLast = floorToCell((position.z + obstacleMargin) / cellSize);
    if (!jFirst || !jLast || !iFirst || !iLast)
        return; // so far out that no node lies under it
    for (int64_t j = *jFirst; j <= *jLast; ++j) {
        for (int64_t i = *iFirst; i <= *iLast; ++i) {
            const glm::vec2 lattice(static_cast<float>(j), static_cast<float>(i));
            if (std::find(keptWalkable.begin(), keptWalkable.end(), lattice) != keptWalkable.end())
                continue;
            if (NavGraphNode* node = findNode(lattice.x, lattice.y))
                node->walkable = false;
        }
    }
}

void NavGraph::assignNode(std::shared_ptr<SceneObject> object)
{
    object->currentNode = getNodeAt(object->navOrigin.x, object->navOrigin.y);
    if (object->currentNode)
        KST_LOG("ASSIGNED NODE " + glm::to_string(object->currentNode->position));
    else
        KST_LOG_WARNING("ASSIGNED NODE none: no navigation node lies at " + glm::to_string(object->navOrigin) +
                        ", so the object has no start node.");
}
