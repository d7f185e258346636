#pragma once
// Component-wise closeness of two float vectors, each component reported on its own.
#include <glm/glm.hpp>
#include <gtest/gtest.h>

inline void expectNearVec3(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
