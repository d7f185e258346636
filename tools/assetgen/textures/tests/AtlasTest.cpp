// The parts of each multi-part texture fill the picture exactly once: an overlap would have one
// painter overwrite another, a hole would leave unpainted texels for a mesh to pick up.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "textures/TextureAtlas.h"
#include "textures/paint/Shapes.h"

namespace {

// The name only labels failures; the parts are expected to cover the picture between them.
struct Atlas {
    std::string name;
    std::vector<atlas::Rect> parts;
};

TEST(TextureAtlas, PartsTileTheWholePicture)
{
    using namespace atlas;
    const std::vector<Atlas> atlases{
        {"cottage", {cottage::roof, cottage::wall, cottage::door, cottage::window, cottage::timber}},
        {"tree", {tree::bark, tree::leaves}},
        {"scooter", {scooter::paint, scooter::seat, scooter::tyre, scooter::metal}},
        {"water gun", {waterGun::body, waterGun::trim, waterGun::tank}},
    };
    constexpr int size = 256;
    for (const Atlas& layout : atlases) {
        SCOPED_TRACE(layout.name);
        // Counts how many parts claim each texel, so a hole shows as 0 and an overlap as 2 or
        // more.
        std::vector<int> owners(size * size, 0);
        for (const atlas::Rect& part : layout.parts) {
            const PixelRect pixels = pixelRect(part, size, size);
            // These bounds must hold before the loops below run, because they index `owners`
            // directly; ASSERT leaves the test instead of carrying on.
            ASSERT_GE(pixels.x0, 0);
            ASSERT_GE(pixels.y0, 0);
            ASSERT_LE(pixels.x1, size);
            ASSERT_LE(pixels.y1, size);
            for (int y = pixels.y0; y < pixels.y1; ++y) {
                for (int x = pixels.x0; x < pixels.x1; ++x) ++owners[y * size + x];
            }
        }
        for (int i = 0; i < size * size; ++i) ASSERT_EQ(owners[i], 1) << "texel " << i % size << ", " << i / size;
    }
}

TEST(TextureAtlas, SaucerGlassLiesOutsideTheHullDisc)
{
    const atlas::Rect& glass = atlas::saucer::glass;
    // Clamping the hull's centre into the glass rectangle gives the rectangle's nearest point to
    // it, so one distance covers the whole rectangle. A centre inside the glass would clamp to
    // itself and fail with distance 0.
    const float nearestU = std::clamp(atlas::saucer::hullCentreU, glass.u0, glass.u1);
    const float nearestV = std::clamp(atlas::saucer::hullCentreV, glass.v0, glass.v1);
    EXPECT_GE(std::hypot(nearestU - atlas::saucer::hullCentreU, nearestV - atlas::saucer::hullCentreV), 0.5f);
    EXPECT_GE(glass.u0, 0.0f);
    EXPECT_GE(glass.v0, 0.0f);
    EXPECT_LE(glass.u1, 1.0f);
    EXPECT_LE(glass.v1, 1.0f);
}

TEST(TextureAtlas, UpwardVMapsToTheTopRows)
{
    // Rows count downwards while v runs upwards, so v 0.5 to 1 becomes rows 0 to 128: the larger v
    // gives y0.
    const PixelRect top = pixelRect({0.0f, 0.5f, 1.0f, 1.0f}, 256, 256);
    EXPECT_EQ(top.y0, 0);
    EXPECT_EQ(top.y1, 128);
    const PixelRect door = pixelRect(atlas::cottage::door, 256, 256);
    EXPECT_EQ(door.x0, 128);
    EXPECT_EQ(door.x1, 192);
    EXPECT_EQ(door.y0, 128);
    EXPECT_EQ(door.y1, 256);
}

} // namespace
