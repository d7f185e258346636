/*
 * Holds drawRandomScenery to three rules: the seed alone fixes the result, the draws come in a set
 * order, and positions and sizes stay in range. The second test pins the first tree to known
 * generator outputs, and the third works each scale back from a size. Each test draws its own
 * scenery.
 */
#include <gtest/gtest.h>

#include "GameLogic/Run/RandomScenery.h"

namespace {

// Compares floats exactly, since one seed must repeat the same arithmetic; a single differing
// field makes the lists unequal.
bool samePlacements(const std::vector<SceneryPlacement>& a, const std::vector<SceneryPlacement>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].size != b[i].size || a[i].placement != b[i].placement)
            return false;
    return true;
}

} // namespace

TEST(RandomScenery, OneSeedGivesOnePlacementAndAnotherSeedAnother)
{
    const RandomScenery first = drawRandomScenery(1765891200u);
    EXPECT_TRUE(samePlacements(first.trees, drawRandomScenery(1765891200u).trees));
    EXPECT_TRUE(samePlacements(first.rocks, drawRandomScenery(1765891200u).rocks));
    const RandomScenery next = drawRandomScenery(1765891201u);
    EXPECT_FALSE(samePlacements(first.trees, next.trees));
    EXPECT_FALSE(samePlacements(first.rocks, next.rocks));
}

// The first outputs of std::mt19937 seeded with 5489 are fixed by the standard, so the first tree's draws are
// known: z from 3499211612, x from 581869302, s from 3890346734.
TEST(RandomScenery, DrawsInTheOrderZXScaleAngle)
{
    const RandomScenery scenery = drawRandomScenery(5489u);
    // The factor is 2 to the power of -32, so an output becomes a fraction: 3499211612 gives about
    // 0.8147, and z is about 0.8147 * 80 - 45 = 20.18.
    const float u0 = static_cast<float>(3499211612u) * 2.3283064365386963e-10f;
    const float u1 = static_cast<float>(581869302u) * 2.3283064365386963e-10f;
    const float u2 = static_cast<float>(3890346734u) * 2.3283064365386963e-10f;
    const SceneryPlacement& tree = scenery.trees[0];
    EXPECT_FLOAT_EQ(tree.position.z, u0 * 80.0f - 45.0f);
    EXPECT_FLOAT_EQ(tree.position.x, u1 * 45.0f - 20.0f);
    EXPECT_FLOAT_EQ(tree.position.y, 1.0f);
    const float s = 2.0f * u2 + 1.5f;
    EXPECT_FLOAT_EQ(tree.size.x, 0.5f * s);
    EXPECT_FLOAT_EQ(tree.size.y, 2.0f * s);
    EXPECT_FLOAT_EQ(tree.size.z, 0.5f * s);
}

TEST(RandomScenery, EverySeedStaysInsideTheStreet)
{
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        // The product wraps at 32 bits; the odd multiplier keeps the 2000 seeds distinct while
        // spreading them out.
        const RandomScenery scenery = drawRandomScenery(seed * 2654435761u);
        ASSERT_EQ(scenery.trees.size(), 15u);
        ASSERT_EQ(scenery.rocks.size(), 15u);
        for (const SceneryPlacement& tree : scenery.trees) {
            ASSERT_GE(tree.position.x, -20.0f);
            ASSERT_LE(tree.position.x, 25.0f);
            ASSERT_GE(tree.position.z, -45.0f);
            ASSERT_LE(tree.position.z, 35.0f);
            // A tree's width is half its scale, so 0.75 to 1.75 stands for 1.5 to 3.5; the slack
            // absorbs float rounding.
            const float s = tree.size.x * 2.0f;
            ASSERT_GE(s, 1.5f - 1e-5f);
            ASSERT_LE(s, 3.5f + 1e-5f);
        }
        for (const SceneryPlacement& rock : scenery.rocks) {
            ASSERT_GE(rock.position.x, -20.0f);
            ASSERT_LE(rock.position.x, 25.0f);
            ASSERT_GE(rock.position.z, -45.0f);
            ASSERT_LE(rock.position.z, 35.0f);
            // A rock's width is four times its scale, 0.4 to 2.8 here, while its height stays the
            // same at every scale.
            const float s = rock.size.x / 4.0f;
            ASSERT_GE(s, 0.1f - 1e-6f);
            ASSERT_LE(s, 0.7f + 1e-6f);
            ASSERT_FLOAT_EQ(rock.size.y, 0.25f);
        }
    }
}
