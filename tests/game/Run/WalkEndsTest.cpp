// The robots' start nodes and the node beside the pile stay walkable under the random trees and rocks, so that
// both robots always get a path; every other node under an obstacle is marked as the grid marks it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GameLogic/NavGraph/NavGraph.h"
#include "GameLogic/SceneGraph/HouseObject.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "GameLogic/SceneGraph/RockObject.h"
#include "GameLogic/SceneGraph/ScooterObject.h"
#include "GameLogic/SceneGraph/StreetNode.h"
#include "GameLogic/SceneGraph/TreeObject.h"
#include "WorldOfPlayFixture.h"

namespace {

// Its random scenery stands over both robots' start nodes and over the pile's node.
constexpr uint32_t walkEndsCoveredSeed = 1797374481u;
const glm::vec2 walkEnds[] = {{-15.0f, 20.0f}, {-8.0f, 24.0f}, {3.0f, 3.0f}};

class WalkEnds : public WorldOfPlayTest {
protected:
    uint32_t scenerySeed() const override { return walkEndsCoveredSeed; }

    // A grid over the same street with every house, tree, rock and the scooter of the world marked whole.
    std::shared_ptr<NavGraph> gridMarkedByEveryObstacle() const
    {
        auto grid = std::make_shared<NavGraph>(world->street);
        for (const std::shared_ptr<SceneNode>& child : world->root->children) {
            auto object = std::dynamic_pointer_cast<SceneObject>(child);
            if (std::dynamic_pointer_cast<HouseObject>(child) || std::dynamic_pointer_cast<TreeObject>(child) ||
                std::dynamic_pointer_cast<RockObject>(child) || std::dynamic_pointer_cast<ScooterObject>(child))
                grid->addObstacle(object);
        }
        return grid;
    }
};

bool isWalkEnd(glm::vec2 position)
{
    for (const glm::vec2& end : walkEnds)
        if (end == position)
            return true;
    return false;
}

} // namespace

TEST_F(WalkEnds, StayWalkableUnderRandomSceneryAndBothRobotsGetTheirFirstPaths)
{
    const std::shared_ptr<NavGraph> markedWhole = gridMarkedByEveryObstacle();
    for (const glm::vec2& end : walkEnds)
        ASSERT_FALSE(markedWhole->getNodeAt(end.x, end.y)->walkable)
            << "the seed's scenery no longer covers (" << end.x << ", " << end.y << ")";

    const NavGraph& grid = *world->navGraph;
    ASSERT_EQ(grid.nodes.size(), markedWhole->nodes.size());
    for (std::size_t i = 0; i < grid.nodes.size(); ++i) {
        const glm::vec2 position = grid.nodes[i]->position;
        if (isWalkEnd(position))
            EXPECT_TRUE(grid.nodes[i]->walkable) << "(" << position.x << ", " << position.y << ")";
        else
            ASSERT_EQ(grid.nodes[i]->walkable, markedWhole->nodes[i]->walkable)
                << "(" << position.x << ", " << position.y << ")";
    }

    for (const std::shared_ptr<RobotObject>& robot : world->robots) {
        SCOPED_TRACE("robot from (" + std::to_string(robot->navOrigin.x) + ", " + std::to_string(robot->navOrigin.y) +
                     ")");
        ASSERT_FALSE(robot->path.empty());
        EXPECT_TRUE(robot->moving);
        EXPECT_EQ(robot->path.back()->position, walkEnds[2]);
    }
}
