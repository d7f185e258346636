#pragma once
// A street-sized navigation grid, a real physics world and box-bodied scene objects built without a GPU
// (null Vulkan handles: the constructors create nothing on the device), plus helpers to read captured lines.
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameLogic/NavGraph/NavGraph.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"

namespace glm {
// Readable vec2 values in gtest messages.
inline void PrintTo(const vec2& value, std::ostream* out)
{
    *out << "(" << value.x << ", " << value.y << ")";
}
} // namespace glm

// The street's extent: 100 along x, 110 along z, cell size 1.
inline const glm::vec4 streetExtent(100.0f, 0.0f, 110.0f, 1.0f);

class NavigationTest : public ::testing::Test {
protected:
    std::shared_ptr<SceneObjectWithPhysics> objectAt(glm::vec3 position, float mass = 0.0f)
    {
        const glm::vec3 halfExtents(1.0f);
        return std::make_shared<SceneObjectWithPhysics>(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE,
                                                        VK_NULL_HANDLE, VK_NULL_HANDLE, world, &position,
                                                        &halfExtents, &mass);
    }

    std::shared_ptr<NavGraphNode> node(float x, float z) const
    {
        std::shared_ptr<NavGraphNode> found = graph->getNodeAt(x, z);
        EXPECT_TRUE(found) << "no node at (" << x << ", " << z << ")";
        return found;
    }

    PhysicsWorld world{glm::vec3(0.0f, -10.0f, 0.0f)};
    std::shared_ptr<NavGraph> graph = std::make_shared<NavGraph>(streetExtent);
};

inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The lines as they read without the source tail of levelled lines (" (in <file> at line #<n>)").
inline std::vector<std::string> linesWithoutTails(const std::string& text)
{
    std::vector<std::string> lines = linesOf(text);
    for (std::string& line : lines) {
        const size_t tail = line.rfind(" (in ");
        if (tail != std::string::npos && line.back() == ')' && line.find(" at line #", tail) != std::string::npos)
            line.erase(tail);
    }
    return lines;
}

inline std::vector<glm::vec2> positionsOf(const std::vector<std::shared_ptr<NavGraphNode>>& nodes)
{
    std::vector<glm::vec2> positions;
    for (const std::shared_ptr<NavGraphNode>& node : nodes)
        positions.push_back(node->position);
    return positions;
}
