/*
 * Checks the perspective matrix for Vulkan clip space, both element by element and by projecting
 * view-space points. The camera looks along negative z, depth runs from 0 to 1 and y points down.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "Utils/Projection.h"

namespace {

// Divides by clip w, so the point must not lie in the eye plane, where w is 0.
glm::vec3 toNdc(const glm::mat4& projection, glm::vec3 viewPoint)
{
    const glm::vec4 clip = projection * glm::vec4(viewPoint, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(Projection, MapsTheNearPlaneToDepthZeroAndTheFarPlaneToOne)
{
    // Near 1 and far 2 give 2 / (1 - 2) = -2 for both depth terms: z = -1 yields (2 - 2) / 1 = 0,
    // z = -2 yields (4 - 2) / 2 = 1.
    const glm::mat4 p = createPerspectiveProjectionMatrix(glm::radians(60.0f), 1.5f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(p[2][2], -2.0f);
    EXPECT_FLOAT_EQ(p[3][2], -2.0f);
    EXPECT_FLOAT_EQ(p[2][3], -1.0f);
    EXPECT_FLOAT_EQ(p[3][3], 0.0f);
    EXPECT_NEAR(toNdc(p, {0, 0, -1}).z, 0.0f, 1e-6f);
    EXPECT_NEAR(toNdc(p, {0, 0, -2}).z, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ((p * glm::vec4(0, 0, -1.5f, 1)).w, 1.5f) << "clip w is the distance in front of the eye";
}

TEST(Projection, ScalesXByTheAspectAndFlipsYForVulkan)
{
    const float fovY = glm::radians(90.0f);
    const glm::mat4 p = createPerspectiveProjectionMatrix(fovY, 2.0f, 0.1f, 100.0f);
    // Half of 90 degrees has tangent 1, so y scales by -1 and x by 0.5 at aspect 2.
    EXPECT_FLOAT_EQ(p[1][1], -1.0f / tanf(fovY / 2));
    EXPECT_FLOAT_EQ(p[0][0], -p[1][1] / 2);
    EXPECT_LT((p * glm::vec4(0, 0.05f, -0.1f, 1)).y, 0.0f) << "up in the view is up on a y-down screen";
    // Every element not named above stays zero.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            // glm indexes by column first, so [2][3] is the element that puts -z into w.
            const bool used = (column == row && column < 3) || (column == 2 && row == 3) || (column == 3 && row == 2);
            if (!used) {
                EXPECT_EQ(p[column][row], 0.0f) << "[" << column << "][" << row << "]";
            }
        }
}

} // namespace
