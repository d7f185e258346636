/*
 * Checks the navigation grid in three respects: its nodes and their order, the links between
 * neighbours, and how scene objects mark or look up nodes. The fixture tests share a street graph
 * of 100 by 110 units, while the shape tests build small graphs with other cell sizes. Obstacles
 * are judged by comparing the set of unwalkable nodes with an expected rectangle. Log lines are
 * captured from standard output where a call reports something.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/SceneGraph/SceneObject.h"
#include "NavigationTestWorld.h"

namespace {

using Lattice = std::set<std::pair<int, int>>;

// Collects the unwalkable positions as integer pairs, with the node's position.y as z. The casts
// lose nothing on the street grid, whose nodes lie on whole numbers; on a half-unit grid several
// nodes would fall together.
Lattice unwalkableNodes(const NavGraph& graph)
{
    Lattice marked;
    for (const std::shared_ptr<NavGraphNode>& node : graph.nodes)
        if (!node->walkable)
            marked.emplace(static_cast<int>(node->position.x), static_cast<int>(node->position.y));
    return marked;
}

// Both ends are included, so block(2, 4, 4, 6) holds nine pairs.
Lattice block(int xFirst, int xLast, int zFirst, int zLast)
{
    Lattice nodes;
    for (int x = xFirst; x <= xLast; ++x)
        for (int z = zFirst; z <= zLast; ++z)
            nodes.emplace(x, z);
    return nodes;
}

// Returns a vector and not a Lattice because the order of the links is part of what the tests
// compare.
std::vector<glm::vec2> neighbourPositions(const NavGraphNode& node)
{
    std::vector<glm::vec2> positions;
    for (const NavGraphNode* neighbour : node.neighbours)
        positions.push_back(neighbour->position);
    return positions;
}

} // namespace

TEST_F(NavigationTest, StreetGridHoldsEveryIntegerPairInXMajorOrder)
{
    EXPECT_EQ(graph->width, 100.0f);
    EXPECT_EQ(graph->depth, 110.0f);
    EXPECT_EQ(graph->cellSize, 1.0f);
    // 101 values of x times 111 values of z, since both borders carry nodes.
    ASSERT_EQ(graph->nodes.size(), 11211u);
    EXPECT_EQ(graph->nodes[0]->position, glm::vec2(-50.0f, -55.0f));
    EXPECT_EQ(graph->nodes[110]->position, glm::vec2(-50.0f, 55.0f));
    EXPECT_EQ(graph->nodes[111]->position, glm::vec2(-49.0f, -55.0f));
    EXPECT_EQ(graph->nodes[11210]->position, glm::vec2(50.0f, 55.0f));

    for (int x = -50; x <= 50; ++x) {
        for (int z = -55; z <= 55; ++z) {
            // Each x takes 111 consecutive entries, so (0, 0) has the index 50 * 111 + 55 = 5605.
            // This is also why entry 110 ends the first row and entry 111 begins the second.
            const size_t index = static_cast<size_t>((x + 50) * 111 + (z + 55));
            const std::shared_ptr<NavGraphNode>& listed = graph->nodes[index];
            // ASSERT stops at the first wrong node; a shifted order would otherwise report
            // thousands of failures.
            ASSERT_EQ(listed->position, glm::vec2(x, z)) << "index " << index;
            ASSERT_EQ(listed->index, index);
            ASSERT_TRUE(listed->walkable);
            ASSERT_EQ(graph->getNodeAt(static_cast<float>(x), static_cast<float>(z)), listed);
        }
    }
}

// The four axis neighbours come first, as -x, +x, -z, +z, then the diagonals with x running faster
// than z. At a border the absent ones are left out and the others keep their order, so the corner
// (-50, -55) has +x, +z and the diagonal between them.
TEST_F(NavigationTest, NeighboursAreLinkedInLatticeOrder)
{
    EXPECT_EQ(neighbourPositions(*node(-50, -55)),
              (std::vector<glm::vec2>{{-49, -55}, {-50, -54}, {-49, -54}}));
    EXPECT_EQ(neighbourPositions(*node(0, 0)),
              (std::vector<glm::vec2>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}));
    EXPECT_EQ(neighbourPositions(*node(50, 7)),
              (std::vector<glm::vec2>{{49, 7}, {50, 6}, {50, 8}, {49, 6}, {49, 8}}));
}

TEST_F(NavigationTest, EveryLinkIsSymmetricWithEightFiveOrThreeNeighbours)
{
    for (const std::shared_ptr<NavGraphNode>& listed : graph->nodes) {
        const bool onXSide = std::abs(listed->position.x) == 50.0f;
        const bool onZSide = std::abs(listed->position.y) == 55.0f;
        // A corner lies on both borders and has 3 neighbours, any other border node has 5 and an
        // inner node 8.
        const size_t expected = onXSide && onZSide ? 3u : (onXSide || onZSide ? 5u : 8u);
        ASSERT_EQ(listed->neighbours.size(), expected) << "at " << testing::PrintToString(listed->position);
        for (const NavGraphNode* neighbour : listed->neighbours) {
            ASSERT_TRUE(graph->contains(neighbour));
            // Neighbours are raw pointers, so the way back is searched by address, not by
            // position.
            const auto& back = neighbour->neighbours;
            ASSERT_NE(std::find(back.begin(), back.end(), listed.get()), back.end());
        }
    }
}

TEST_F(NavigationTest, LookupNeedsAnExactlyEqualPosition)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, z;
        bool found;
    };
    // Negative zero compares equal to zero and must be found although its bits differ. 3.0000002f
    // is the next float above 3, so even the smallest deviation misses, and NaN equals nothing. A
    // lookup that rounds or compares bits would fail one of these.
    for (const Case& lookup : {Case{3.0f, 3.0f, true}, Case{-0.0f, 0.0f, true}, Case{0.0f, -0.0f, true},
                               Case{-50.0f, 55.0f, true}, Case{3.5f, 3.0f, false}, Case{3.0f, 3.0000002f, false},
                               Case{51.0f, 0.0f, false}, Case{0.0f, -56.0f, false}, Case{nan, 0.0f, false},
                               Case{0.0f, nan, false}}) {
        const std::shared_ptr<NavGraphNode> found = graph->getNodeAt(lookup.x, lookup.z);
        ASSERT_EQ(static_cast<bool>(found), lookup.found) << "(" << lookup.x << ", " << lookup.z << ")";
        if (found) {
            EXPECT_EQ(found->position, glm::vec2(lookup.x, lookup.z));
        }
    }
}

TEST(NavGraphShapes, LinksUseUnitOffsetsWhateverTheCellSize)
{
    // Half-unit cells: the unit offsets skip a node in each direction.
    const NavGraph fine(glm::vec4(2.0f, 0.0f, 2.0f, 0.5f));
    // An extent of 2 runs from -1 to 1, which gives five half steps per side.
    ASSERT_EQ(fine.nodes.size(), 25u);
    EXPECT_EQ(neighbourPositions(*fine.getNodeAt(0.0f, 0.0f)),
              (std::vector<glm::vec2>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}));
    // From x = 0.5 the offset +1 would lead to 1.5, outside the grid, so the three neighbours on
    // that side are absent.
    EXPECT_TRUE(fine.getNodeAt(0.5f, 0.0f)->neighbours.size() == 5u);

    // Two-unit cells: no node has a lattice neighbour one unit away.
    const NavGraph coarse(glm::vec4(4.0f, 0.0f, 4.0f, 2.0f));
    // The coordinates are -2, 0 and 2 on each side, which makes 3 by 3 nodes.
    ASSERT_EQ(coarse.nodes.size(), 9u);
    for (const std::shared_ptr<NavGraphNode>& listed : coarse.nodes)
        EXPECT_TRUE(listed->neighbours.empty());
}

// An extent of 10 starts at -5. Adding 0 or 1e-9 leaves a float of that size at -5, and adding -1
// leads away from the far border, so a loop that simply counted on reaching it would not end.
TEST(NavGraphShapes, DegenerateExtentsStillGiveAFiniteGrid)
{
    // A zero extent puts the one node at (-0, -0), which the lookup of (0, 0) finds.
    const NavGraph point(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_EQ(point.nodes.size(), 1u);
    EXPECT_EQ(point.getNodeAt(0.0f, 0.0f), point.nodes[0]);

    // A cell size that does not advance the coordinates ends each row at its first node.
    for (float cellSize : {0.0f, -1.0f, 1e-9f})
        EXPECT_EQ(NavGraph(glm::vec4(10.0f, 0.0f, 10.0f, cellSize)).nodes.size(), 1u) << cellSize;
}

// The lattice point is the body's position rounded down in x and z: 0.5 belongs to 0 and -0.5 to
// -1, so truncation towards zero would fail the fourth case. At the border the block is clipped: a
// body at x = 50.5 marks 49 and 50, and one in a corner only four nodes.
TEST_F(NavigationTest, ObstacleMarksTheThreeByThreeNodesAroundItsLatticePoint)
{
    struct Case {
        glm::vec3 body;
        Lattice marked;
    };
    const Case cases[] = {
        {{3.0f, 1.0f, 5.0f}, block(2, 4, 4, 6)},
        {{0.5f, 0.0f, 0.5f}, block(-1, 1, -1, 1)},
        {{-30.0f, 1.0f, -20.0f}, block(-31, -29, -21, -19)},
        {{-0.5f, 0.0f, -0.5f}, block(-2, 0, -2, 0)},
        {{50.5f, 0.0f, 0.0f}, block(49, 50, -1, 1)},
        {{-50.0f, 0.0f, 55.0f}, block(-50, -49, 54, 55)},
    };
    for (const Case& obstacle : cases) {
        // Marks stay on a graph, so each case begins with a fresh one.
        graph = std::make_shared<NavGraph>(streetExtent);
        graph->addObstacle(objectAt(obstacle.body));
        EXPECT_EQ(unwalkableNodes(*graph), obstacle.marked) << testing::PrintToString(glm::vec2(obstacle.body.x, obstacle.body.z));
    }
}

TEST_F(NavigationTest, ObstacleKeepsEveryLinkAndMarksTheSameNodesTwice)
{
    const std::shared_ptr<SceneObjectWithPhysics> scooter = objectAt({3.0f, 1.0f, 5.0f});
    graph->addObstacle(scooter);
    const Lattice once = unwalkableNodes(*graph);
    graph->addObstacle(scooter);
    // Marking sets a flag and does not toggle or count, so adding the same object again is
    // harmless.
    EXPECT_EQ(unwalkableNodes(*graph), once);
    // The body at (3, 5) marks z from 4 to 6, so (3, 3) is the first node outside.
    EXPECT_TRUE(node(3, 3)->walkable);

    const std::shared_ptr<NavGraphNode> marked = node(3, 5);
    EXPECT_FALSE(marked->walkable);
    EXPECT_EQ(marked->neighbours.size(), 8u);
    const auto& besideIt = node(3, 3)->neighbours;
    // Exactly one link from the free node to the marked one remains. Links say nothing about
    // walkability, so code that follows them has to check walkable itself.
    EXPECT_EQ(std::count(besideIt.begin(), besideIt.end(), node(3, 4).get()), 1);
    // Lookups do not care about walkability.
    EXPECT_EQ(graph->getNodeAt(3.0f, 5.0f), marked);
}

TEST_F(NavigationTest, ObstacleReadsTheBodyWhereItIsNow)
{
    const std::shared_ptr<SceneObjectWithPhysics> rock = objectAt({0.0f, 0.0f, 0.0f});
    btTransform moved;
    moved.setIdentity();
    moved.setOrigin(btVector3(-20.2, 1.0, 10.7));
    // Only the motion state is moved; the body's own transform is left as objectAt made it. The
    // marks around (-21, 10), which is (-20.2, 10.7) rounded down, show that the motion state is
    // what counts.
    rock->physicsObject->body->getMotionState()->setWorldTransform(moved);
    graph->addObstacle(rock);
    EXPECT_EQ(unwalkableNodes(*graph), block(-22, -20, 9, 11));
}

TEST_F(NavigationTest, ObjectsThatMarkNothing)
{
    // Far outside the grid, beyond any integer cell.
    const std::shared_ptr<SceneObjectWithPhysics> farAway = objectAt({0.0f, 0.0f, 0.0f});
    btTransform moved;
    moved.setIdentity();
    // Converting 1e30 to int is undefined in C++, so the range has to be settled while the value
    // is still a floating-point number.
    moved.setOrigin(btVector3(1e30, 0.0, -1e30));
    farAway->physicsObject->body->getMotionState()->setWorldTransform(moved);
    graph->addObstacle(farAway);
    EXPECT_TRUE(unwalkableNodes(*graph).empty());

    const auto bodiless = std::make_shared<SceneObject>(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE,
                                                        VK_NULL_HANDLE, VK_NULL_HANDLE);
    // Capturing starts after the far object was added, so the text holds only what the object
    // without a body causes. The comparison with a single line also rules out further messages.
    CapturedStdout captured;
    graph->addObstacle(bodiless);
    EXPECT_EQ(linesWithoutTails(captured.text()),
              std::vector<std::string>{"WARNING: An obstacle without a body marks no navigation node."});
    EXPECT_TRUE(unwalkableNodes(*graph).empty());
}

TEST_F(NavigationTest, AssignNodeTakesTheNodeAtTheNavOrigin)
{
    const std::shared_ptr<SceneObjectWithPhysics> robot = objectAt({-15.0f, 3.5f, 20.0f}, 1.0f);
    CapturedStdout captured;
    graph->assignNode(robot);
    // The body's height of 3.5 plays no part; only x and z choose the node.
    EXPECT_EQ(robot->currentNode, node(-15, 20));
    const std::string text = captured.text();
    // rfind with position 0 can match only at the start, which makes this a prefix test and leaves
    // the line number open. The second number printed is the z coordinate.
    EXPECT_EQ(text.rfind("LOG:     ASSIGNED NODE vec2(-15.000000, 20.000000) (in GameLogic/NavGraph/NavGraph.cpp at line #", 0),
              0u)
        << text;
    EXPECT_EQ(linesOf(text).size(), 1u);
}

TEST_F(NavigationTest, AssignNodeOffTheLatticeLeavesNoStartNode)
{
    const std::shared_ptr<SceneObjectWithPhysics> robot = objectAt({3.5f, 3.5f, 3.0f}, 1.0f);
    // A node assigned earlier makes the difference visible: the failed lookup must clear it, or
    // the object would plan from a place where it no longer stands.
    robot->currentNode = node(0, 0);
    CapturedStdout captured;
    graph->assignNode(robot);
    // x = 3.5 lies between two nodes and is not rounded to either, unlike an obstacle's position,
    // which is rounded down.
    EXPECT_FALSE(robot->currentNode);
    EXPECT_EQ(linesWithoutTails(captured.text()),
              std::vector<std::string>{"WARNING: ASSIGNED NODE none: no navigation node lies at vec2(3.500000, "
                                       "3.000000), so the object has no start node."});
}
