// The trees beside the houses have flat boxes (half extent y 0) at y 0, on the street's top face, with masses 0 to
// 3. Bullet keeps each of them resting where it stands: the contact with the street cancels gravity's pull
// every step, so neither the dynamic nor the static ones sink, jitter or slide.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"

namespace {

// A body as the world set-up makes it, without anything to draw.
std::shared_ptr<SceneObjectWithPhysics> bodyOnly(PhysicsWorld& world, glm::vec3 position, glm::vec3 halfExtents,
                                                 float mass)
{
    auto object =
        std::make_shared<SceneObjectWithPhysics>(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE,
                                                 VK_NULL_HANDLE, world, &position, &halfExtents, &mass);
    object->state = NodeState::Physical;
    return object;
}

bool isFinite(const glm::mat4& matrix)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (!std::isfinite(matrix[column][row]))
                return false;
    return true;
}

TEST(HouseSideTreeBodies, RestWhereTheyStandForAMinuteOfFrames)
{
    PhysicsWorld world(glm::vec3(0.0f, -10.0f, 0.0f));
    const glm::vec3 streetCentre(0.0f, -1.0f, 0.0f);
    const glm::vec3 streetHalfExtents(60.0f, 1.0f, 65.0f);
    const float streetMass = 0.0f;
    world.addRigidBody(&streetCentre, &streetHalfExtents, &streetMass, PhysicsShape::Box);

    std::vector<std::shared_ptr<SceneObjectWithPhysics>> houses;
    std::vector<std::shared_ptr<SceneObjectWithPhysics>> trees;
    for (const float x : {-30.0f, 30.0f})
        for (int i = 0; i < 3; ++i) {
            const float z = 30.0f * static_cast<float>(i) - 20.0f;
            houses.push_back(bodyOnly(world, {x, 1.0f, z}, {5.0f, 2.0f, 6.0f}, 0.0f));
            trees.push_back(bodyOnly(world, {x, 0.0f, z - 9.0f}, {1.0f, 0.0f, 1.0f}, static_cast<float>(i % 4)));
            trees.push_back(bodyOnly(world, {x, 0.0f, z + 9.0f}, {1.0f, 0.0f, 1.0f}, static_cast<float>((i + 1) % 4)));
        }

    const FrameTime frame;
    std::vector<glm::vec3> starts;
    for (const auto& tree : trees) {
        tree->update(&frame);
        starts.emplace_back(tree->worldMatrix[3]);
    }
    for (int step = 0; step < 3600; ++step) {
        world.dynamicsWorld->stepSimulation(1.0 / 60.0, 1, 1.0 / 60.0);
        for (std::size_t t = 0; t < trees.size(); ++t) {
            trees[t]->update(&frame);
            ASSERT_TRUE(isFinite(trees[t]->worldMatrix)) << "tree " << t << " at step " << step;
            const glm::vec3 origin(trees[t]->worldMatrix[3]);
            ASSERT_LT(glm::length(origin - starts[t]), 1e-3f) << "tree " << t << " at step " << step;
        }
    }
}

} // namespace
