// The navigation work of the world set-up and of a re-plan on the street grid (100 x 110, cell size 1):
// building and linking the 11,211 nodes, one A* search towards the pile, marking one obstacle.
// The searches' log lines are formatted as in the game and then dropped.
#include <memory>

#include <benchmark/benchmark.h>

#include "GameLogic/MovingLogic/MovementManager.h"
#include "GameLogic/NavGraph/NavGraph.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"
#include "QuietOutput.h"

namespace {

const glm::vec4 streetExtent(100.0f, 0.0f, 110.0f, 1.0f);

void BM_BuildStreetGrid(benchmark::State& state)
{
    for (auto _ : state) {
        NavGraph graph(streetExtent);
        benchmark::DoNotOptimize(graph.nodes.data());
    }
}
BENCHMARK(BM_BuildStreetGrid)->Unit(benchmark::kMillisecond);

void findPathFrom(benchmark::State& state, glm::vec2 start, glm::vec2 target)
{
    const auto graph = std::make_shared<NavGraph>(streetExtent);
    MovementManager manager(graph);
    const std::shared_ptr<NavGraphNode> from = graph->getNodeAt(start.x, start.y);
    const std::shared_ptr<NavGraphNode> to = graph->getNodeAt(target.x, target.y);
    QuietOutput quiet;
    for (auto _ : state) {
        NavPath path = manager.findPath(from, to);
        benchmark::DoNotOptimize(path.data());
    }
}

void BM_FindPathRobotToPile(benchmark::State& state)
{
    findPathFrom(state, {-15.0f, 20.0f}, {3.0f, 3.0f});
}
BENCHMARK(BM_FindPathRobotToPile)->Unit(benchmark::kMillisecond);

void BM_FindPathCornerToCorner(benchmark::State& state)
{
    findPathFrom(state, {-50.0f, -55.0f}, {50.0f, 55.0f});
}
BENCHMARK(BM_FindPathCornerToCorner)->Unit(benchmark::kMillisecond);

void BM_AddObstacle(benchmark::State& state)
{
    NavGraph graph(streetExtent);
    PhysicsWorld world(glm::vec3(0.0f, -10.0f, 0.0f));
    const glm::vec3 position(3.0f, 1.0f, 5.0f), halfExtents(1.0f);
    const float mass = 0.0f;
    std::shared_ptr<SceneObjectWithPhysics> scooter;
    {
        QuietOutput quiet; // the nav origin line
        scooter = std::make_shared<SceneObjectWithPhysics>(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE,
                                                           VK_NULL_HANDLE, VK_NULL_HANDLE, world, &position,
                                                           &halfExtents, &mass);
    }
    for (auto _ : state)
        graph.addObstacle(scooter);
}
BENCHMARK(BM_AddObstacle)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
