/*
 * Checks path searches and the movement requests built on them by looking at three things
 * together: the returned or stored path, the object's walking state and the exact lines printed.
 * The fixture's manager searches the same graph the tests put obstacles on, so an obstacle added
 * in a test affects the next search. Direct searches return a path, while moves and replans store
 * theirs in the object and must leave its old state alone when they fail. Output is captured by an
 * object created just before the call under test, so lines from the set-up stay out of the
 * comparison. The two tests outside the fixture build small grids of their own, to get nodes
 * without links or a grid that lacks the target.
 */
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>
#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "GameLogic/MovingLogic/MovementManager.h"
#include "GameLogic/SceneGraph/SceneObject.h"
#include "NavigationTestWorld.h"

namespace {

// The beginning of the line a search prints first. Tests append the start and target in
// glm::to_string form, which has six decimals, as in vec2(3.000000, 3.000000).
const std::string startLine = "LOG:     Starting A* with Start Node at: ";

// "(x, z)" as the plain lines write coordinates.
std::string plainPair(glm::vec2 position)
{
    // Default stream formatting drops trailing zeros, so 60.0f prints as 60 and -14.5f as -14.5.
    // That differs from the glm::to_string form in the search's own lines.
    std::ostringstream text;
    text << "(" << position.x << ", " << position.y << ")";
    return text.str();
}

// The base class is built first, so its graph can be handed to the manager in the member
// initialiser below. Tests that need another grid make their own manager instead.
class PathPlanningTest : public NavigationTest {
protected:
    // A robot-like object (body of mass 1) whose start node is the node under it.
    std::shared_ptr<SceneObjectWithPhysics> robotAt(float x, float z)
    {
        std::shared_ptr<SceneObjectWithPhysics> robot = objectAt({x, 3.5f, z}, 1.0f);
        // The start node is assigned by hand and is separate from the body's position. Later tests
        // rely on this by changing or clearing it while the body stays where it is.
        robot->currentNode = graph->getNodeAt(x, z);
        return robot;
    }

    // Follows the path link by link: each step must be among the neighbours of the one before it,
    // and the first among those of the start, which is not itself part of the path. An empty path
    // passes, so callers check the length as well. A failed assertion leaves only this helper, not
    // the calling test.
    void expectWalkable(const NavPath& path, const NavGraphNode& start)
    {
        const NavGraphNode* previous = &start;
        for (const std::shared_ptr<NavGraphNode>& step : path) {
            const auto& links = previous->neighbours;
            // Links are compared by address, so a node of equal position from another graph would
            // not count as a neighbour.
            ASSERT_NE(std::find(links.begin(), links.end(), step.get()), links.end())
                << testing::PrintToString(step->position) << " does not follow "
                << testing::PrintToString(previous->position);
            previous = step.get();
        }
    }

    MovementManager manager{graph};
};

} // namespace

TEST_F(PathPlanningTest, StreetPathsHaveTheirKnownLengthAndFirstStep)
{
    // The length counts the target but not the start, and first is the step right after the start.
    struct Case {
        glm::vec2 start;
        size_t length;
        glm::vec2 first;
    };
    // With diagonal steps the shortest length is the larger of the two coordinate differences.
    // From (-15, 20) to (3, 3) they are 18 and 17, which gives 18 steps; from (-8, 24) they are 11
    // and 21, which gives 21.
    for (const Case& walk : {Case{{-15, 20}, 18, {-14, 19}}, Case{{-8, 24}, 21, {-7, 23}}}) {
        const std::shared_ptr<NavGraphNode> start = node(walk.start.x, walk.start.y);
        CapturedStdout captured;
        const NavPath path = manager.findPath(start, node(3, 3));
        // Must stop the test on a mismatch, because front() and back() below are undefined on an
        // empty path.
        ASSERT_EQ(path.size(), walk.length);
        EXPECT_EQ(path.front()->position, walk.first);
        EXPECT_EQ(path.back(), node(3, 3));
        expectWalkable(path, *start);
        // The whole list is compared, so a successful search has to print these three lines and
        // nothing else.
        EXPECT_EQ(linesWithoutTails(captured.text()),
                  (std::vector<std::string>{startLine + glm::to_string(walk.start) +
                                                " and Target Node at: vec2(3.000000, 3.000000)",
                                            "LOG:     Inside A*", "LOG:     END PATH"}));
    }
}

TEST_F(PathPlanningTest, SearchIsTheSameEveryTime)
{
    // Many routes of equal length exist between these nodes, so comparing positions checks that
    // ties are broken the same way in both runs, which a comparison of lengths would not show.
    const NavPath first = manager.findPath(node(-8, 24), node(3, 3));
    const NavPath second = manager.findPath(node(-8, 24), node(3, 3));
    EXPECT_EQ(positionsOf(first), positionsOf(second));
}

TEST_F(PathPlanningTest, ObstacleOnTheWayChangesNothing)
{
    const NavPath clear = manager.findPath(node(-15, 20), node(3, 3));
    // Index 8 is the ninth of 18 steps, far from both ends, so the obstacle covers neither the
    // start nor the target.
    const glm::vec2 middle = clear[8]->position;
    graph->addObstacle(objectAt({middle.x, 1.0f, middle.y}));
    // Without this check the comparison below could pass merely because the obstacle missed the
    // path.
    ASSERT_FALSE(node(middle.x, middle.y)->walkable);
    // The expected path still runs through the blocked node: being unwalkable matters for the
    // start and the target, as the next test shows, but not for a node in between.
    EXPECT_EQ(positionsOf(manager.findPath(node(-15, 20), node(3, 3))), positionsOf(clear));
}

TEST_F(PathPlanningTest, UnwalkableStartOrTargetGivesNoPath)
{
    graph->addObstacle(objectAt({3.0f, 1.0f, 5.0f})); // the scooter: x 2..4, z 4..6
    // The blocked node (3, 5) is tried once as the start and once as the target.
    for (const auto& [start, target] : {std::pair{glm::vec2(3, 5), glm::vec2(-15, 20)},
                                        std::pair{glm::vec2(-15, 20), glm::vec2(3, 5)}}) {
        CapturedStdout captured;
        EXPECT_TRUE(manager.findPath(node(start.x, start.y), node(target.x, target.y)).empty());
        // There is no "Inside A*" line here: the refusal comes after the start line but before the
        // search proper.
        EXPECT_EQ(linesWithoutTails(captured.text()),
                  (std::vector<std::string>{startLine + glm::to_string(start) + " and Target Node at: " +
                                                glm::to_string(target),
                                            "LOG:     Start or target node is not walkable."}));
    }
}

TEST_F(PathPlanningTest, ShortestSearches)
{
    {
        CapturedStdout captured;
        // The path leaves out the start, so a search that is already at its target has nothing to
        // return. The "END PATH" line tells this empty result from a failed search, whose last
        // line is "Inside A*".
        EXPECT_TRUE(manager.findPath(node(3, 3), node(3, 3)).empty());
        EXPECT_EQ(linesWithoutTails(captured.text()).back(), "LOG:     END PATH");
    }
    // Two straight neighbours and a diagonal one. Each path holds just the target, so a diagonal
    // counts as one step.
    for (const glm::vec2 adjacent : {glm::vec2(4, 3), glm::vec2(2, 2), glm::vec2(3, 4)}) {
        const NavPath path = manager.findPath(node(3, 3), node(adjacent.x, adjacent.y));
        EXPECT_EQ(positionsOf(path), std::vector<glm::vec2>{adjacent});
    }
}

TEST(PathPlanningShapes, TargetOutOfReachGivesNoPath)
{
    // Two-unit cells leave every node without links.
    const auto coarse = std::make_shared<NavGraph>(glm::vec4(4.0f, 0.0f, 4.0f, 2.0f));
    MovementManager manager(coarse);
    CapturedStdout captured;
    // Both nodes exist and are different, so the empty result comes from the missing links and not
    // from a refused argument.
    EXPECT_TRUE(manager.findPath(coarse->getNodeAt(-2.0f, -2.0f), coarse->getNodeAt(2.0f, 2.0f)).empty());
    EXPECT_EQ(linesWithoutTails(captured.text()).back(), "LOG:     Inside A*");
}

TEST_F(PathPlanningTest, SearchRefusesNodesOfNoGridOfItsOwn)
{
    const NavGraph other(streetExtent);
    // The first start node has a counterpart at (0, 0) in the fixture's graph, as the second pair
    // shows, yet it is refused: belonging to the graph counts, not the coordinates. The second
    // pair has a null target.
    for (const auto& [start, target] : {std::pair{other.getNodeAt(0.0f, 0.0f), node(3, 3)},
                                        std::pair{node(0, 0), std::shared_ptr<NavGraphNode>()}}) {
        CapturedStdout captured;
        EXPECT_TRUE(manager.findPath(start, target).empty());
        // The warning stands alone, without the start line, so this check comes before anything of
        // either node is printed.
        EXPECT_EQ(linesWithoutTails(captured.text()),
                  std::vector<std::string>{"WARNING: A* needs a start and a target node of the navigation grid."});
    }
}

TEST_F(PathPlanningTest, HeuristicIsTheGroundPlaneDistance)
{
    // A 3-4-5 triangle has an exact result in float, so plain equality is enough. The next line
    // swaps the nodes to check that the distance is symmetric.
    EXPECT_EQ(MovementManager::heuristic(*node(0, 0), *node(3, 4)), 5.0f);
    EXPECT_EQ(MovementManager::heuristic(*node(3, 4), *node(0, 0)), 5.0f);
    EXPECT_EQ(MovementManager::heuristic(*node(1, 1), *node(2, 2)), std::sqrt(2.0f));
}

TEST_F(PathPlanningTest, MoveToStoresTheFirstPath)
{
    // The same two walks as in the first test, so the step counts 18 and 21 are already known from
    // the search itself.
    for (const auto& [start, steps] : {std::pair{glm::vec2(-15, 20), 18u}, std::pair{glm::vec2(-8, 24), 21u}}) {
        const auto robot = robotAt(start.x, start.y);
        CapturedStdout captured;
        manager.moveTo(robot, 3.0f, 3.0f);
        // The search prints its own lines first; moveTo adds its result last.
        EXPECT_EQ(linesOf(captured.text()).back(), "Path found with " + std::to_string(steps) + " steps.");
        EXPECT_EQ(robot->path.size(), steps);
        EXPECT_EQ(robot->path.back(), node(3, 3));
        // Index 0 is the first step to walk to, since the path does not contain the start node.
        EXPECT_EQ(robot->pathIndex, 0u);
        EXPECT_TRUE(robot->moving);
    }
}

TEST_F(PathPlanningTest, MoveToWithoutAPathLeavesTheObjectAsItWas)
{
    // The obstacle reaches from z = 4 to z = 6, so it blocks the target (3, 4) on its border as
    // well as its centre.
    graph->addObstacle(objectAt({3.0f, 1.0f, 5.0f}));
    // A recognisable old path that no request below could produce. With one node and the index set
    // to 1, it stands for a walk that has been finished.
    const NavPath earlier{node(1, 1)};
    struct Case {
        glm::vec2 start; // NaN: no start node
        glm::vec2 target;
        std::string line;
    };
    const float none = std::nanf("");
    // The first three requests lack a node: no start, a target between two nodes, a target beyond
    // the grid. The next two have both nodes but no path, one because start and target coincide
    // and one because the target is blocked. The last succeeds with the larger of the differences
    // 40 and 75.
    const Case cases[] = {
        {{none, none}, {3, 3}, "Invalid start or target node."},
        {{-15, 20}, {3.5f, 3}, "Invalid start or target node."},
        {{-15, 20}, {60, 3}, "Invalid start or target node."},
        {{3, 3}, {3, 3}, "No path available from (3, 3) to (3, 3)."},
        {{-15, 20}, {3, 4}, "No path available from (-15, 20) to (3, 4)."},
        {{-10, 20}, {-50, -55}, "Path found with 75 steps."}, // a walkable contrast to the above
    };
    for (const Case& request : cases) {
        const auto robot = robotAt(-15.0f, 20.0f);
        // Replaces the node robotAt assigned. NaN coordinates give a null node here, which the
        // first case needs.
        robot->currentNode = graph->getNodeAt(request.start.x, request.start.y);
        robot->path = earlier;
        robot->pathIndex = 1;
        CapturedStdout captured;
        manager.moveTo(robot, request.target.x, request.target.y);
        const std::vector<std::string> lines = linesOf(captured.text());
        EXPECT_EQ(lines.back(), request.line);
        // rfind with position 0 can match only at the beginning, so this is a prefix test.
        if (request.line.rfind("Invalid", 0) == 0) {
            EXPECT_EQ(lines.size(), 1u) << "no search for a missing node";
        }
        // The successful request is left out, because it replaces the path and sets the object
        // moving.
        if (request.line.rfind("Path found", 0) != 0) {
            EXPECT_EQ(robot->path, earlier);
            EXPECT_EQ(robot->pathIndex, 1u);
            EXPECT_FALSE(robot->moving);
        }
    }
}

TEST_F(PathPlanningTest, ReplanFromTheNodeUnderTheBody)
{
    const auto robot = robotAt(-15.0f, 20.0f);
    CapturedStdout captured;
    // The position is rounded down on both axes: -10.3 becomes -11 and 15.7 becomes 15, so the
    // search starts at (-11, 15). Truncating towards zero would give -10 instead.
    manager.onObjectMoved(robot, -10.3f, 15.7f);
    const std::vector<std::string> lines = linesWithoutTails(captured.text());
    // Three lines about the move, three from the search and one with the result. The count is
    // asserted first because the lines are read by index below.
    ASSERT_EQ(lines.size(), 7u) << captured.text();
    EXPECT_EQ(lines[0], "Current Node: (-15, 20)");
    EXPECT_EQ(lines[1], "New Position: (-10.3, 15.7)");
    // No moveTo came before, so the target (3, 3) does not come from an earlier request.
    EXPECT_EQ(lines[2], "Target Node: (3, 3)");
    EXPECT_EQ(lines[3], startLine + "vec2(-11.000000, 15.000000) and Target Node at: vec2(3.000000, 3.000000)");
    EXPECT_EQ(lines[6], "Path recalculated. New path length: 14");
    // From (-11, 15) to (3, 3) the differences are 14 and 12, hence 14 steps.
    EXPECT_EQ(robot->path.size(), 14u);
    expectWalkable(robot->path, *node(-11, 15));
    EXPECT_EQ(robot->pathIndex, 0u);
    EXPECT_TRUE(robot->moving);
    EXPECT_EQ(robot->currentNode, node(-15, 20)) << "the start node stays as assigned";
}

TEST_F(PathPlanningTest, ReplanComparesWithTheNodeBeingWalkedTo)
{
    const auto robot = robotAt(-15.0f, 20.0f);
    manager.moveTo(robot, 3.0f, 3.0f);
    // Halfway through a path the node compared with is path[pathIndex], not the assigned start
    // node, which is still (-15, 20).
    robot->pathIndex = 2;
    robot->moving = false; // stunned
    const NavPath walking = robot->path;
    const glm::vec2 goal = walking[2]->position;

    CapturedStdout captured;
    // Offsets of 0.4 and 0.6 stay in the same cell when rounded down. Rounding to the nearest node
    // would move the second coordinate on to the next one and start a search.
    manager.onObjectMoved(robot, goal.x + 0.4f, goal.y + 0.6f);
    EXPECT_EQ(linesOf(captured.text()),
              (std::vector<std::string>{"Current Node: " + plainPair(goal),
                                        "New Position: " + plainPair(goal + glm::vec2(0.4f, 0.6f)),
                                        "New node is the same as the current node."}));
    EXPECT_EQ(robot->path, walking);
    EXPECT_EQ(robot->pathIndex, 2u);
    // Finding the same node changes nothing, so an object that was stopped is not set walking
    // again.
    EXPECT_FALSE(robot->moving);

    // At the end of its path the assigned start node is the one compared with.
    robot->pathIndex = walking.size();
    CapturedStdout atTheEnd;
    // -14.5 and 20.5 round down to (-15, 20), the assigned start node. With the index past the
    // last step there is no path node left to compare with.
    manager.onObjectMoved(robot, -14.5f, 20.5f);
    EXPECT_EQ(linesOf(atTheEnd.text()),
              (std::vector<std::string>{"Current Node: (-15, 20)", "New Position: (-14.5, 20.5)",
                                        "New node is the same as the current node."}));
}

TEST_F(PathPlanningTest, ReplanThatFindsNothingKeepsTheOldPath)
{
    const auto robot = robotAt(-15.0f, 20.0f);
    manager.moveTo(robot, 3.0f, 3.0f);
    const NavPath walking = robot->path;
    robot->pathIndex = 3;

    {
        CapturedStdout captured;
        // 60 lies beyond the grid, so the new position has no node. The check comes before the
        // target is looked at, as no target line is printed.
        manager.onObjectMoved(robot, 60.0f, 0.5f);
        EXPECT_EQ(linesOf(captured.text()), (std::vector<std::string>{"Current Node: " + plainPair(walking[3]->position),
                                                                      "New Position: (60, 0.5)",
                                                                      "New node is invalid."}));
    }
    {
        CapturedStdout captured;
        manager.onObjectMoved(robot, std::nanf(""), 0.5f);
        EXPECT_EQ(linesOf(captured.text()).back(), "New node is invalid.");
    }
    // Blocks the target itself. The next move therefore has a valid new node and gets as far as
    // the search, which then finds no path.
    graph->addObstacle(objectAt({3.0f, 1.0f, 3.0f}));
    {
        CapturedStdout captured;
        manager.onObjectMoved(robot, -10.3f, 15.7f);
        EXPECT_EQ(linesOf(captured.text()).back(), "No new path available from (-11, 15) to (3, 3).");
    }
    // Checked once after all three failures: none of them may have touched the path, the index or
    // the moving flag that moveTo had set.
    EXPECT_EQ(robot->path, walking);
    EXPECT_EQ(robot->pathIndex, 3u);
    EXPECT_TRUE(robot->moving);
}

TEST(PathPlanningShapes, ReplanOnAGridWithoutTheTargetNode)
{
    const auto small = std::make_shared<NavGraph>(glm::vec4(4.0f, 0.0f, 4.0f, 1.0f)); // -2 .. 2
    MovementManager manager(small);
    // Declared before the robot, so it is destroyed after it; the robot is constructed with a
    // reference to this world.
    PhysicsWorld world(glm::vec3(0.0f, -10.0f, 0.0f));
    const glm::vec3 position(0.0f), halfExtents(1.0f);
    const float mass = 1.0f;
    const auto robot = std::make_shared<SceneObjectWithPhysics>(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE,
                                                                VK_NULL_HANDLE, VK_NULL_HANDLE, world, &position,
                                                                &halfExtents, &mass);
    CapturedStdout captured;
    // (1.5, -0.5) rounds down to (1, -1), which is on this grid. What stops the replan is the
    // target (3, 3), which lies outside -2 to 2.
    manager.onObjectMoved(robot, 1.5f, -0.5f);
    EXPECT_EQ(linesOf(captured.text()), (std::vector<std::string>{"Current Node: none", "New Position: (1.5, -0.5)",
                                                                  "Object has no target node."}));
    EXPECT_FALSE(robot->moving);
}

TEST_F(PathPlanningTest, ReplanWithNeitherPathNorStartNodeGoesOn)
{
    const auto robot = robotAt(-15.0f, 20.0f);
    // Without a path and without a start node there is nothing to compare with. The replan still
    // works because its search starts from the node under the given position, and it reaches the
    // same 14 steps as before.
    robot->currentNode.reset();
    CapturedStdout captured;
    manager.onObjectMoved(robot, -10.3f, 15.7f);
    const std::vector<std::string> lines = linesOf(captured.text());
    EXPECT_EQ(lines.front(), "Current Node: none");
    EXPECT_EQ(lines.back(), "Path recalculated. New path length: 14");
}
