/*
 * Checks written DDS files against literal offsets and values, and the mip filter and block
 * padding against small images worked out by hand. The header words are read back at numeric
 * offsets instead of through the layout constants the writer uses, so a wrong constant can't
 * cancel itself out. Images come from `patternedImage`, or are spelled out where the exact result
 * matters.
 */
#include "DdsTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, &bytes[offset], 4); // the test machine is little-endian, like the file
    return value;
}

// One opaque row, so that only the horizontal weights decide a result.
RgbaImage row(std::vector<uint8_t> reds)
{
    RgbaImage image{uint32_t(reds.size()), 1, {}};
    for (uint8_t red : reds)
        image.rgba.insert(image.rgba.end(), {red, 0, 0, 255});
    return image;
}

TEST(DdsWriter, WritesTheDx9HeaderOfABc1Chain)
{
    const std::vector<uint8_t> file = encodeDds(buildMipChain(patternedImage(8, 4)), BlockFormat::BC1);

    // Levels smaller than a block still take a whole one.
    ASSERT_EQ(file.size(), 128u + 16 + 8 + 8 + 8); // 8x4, 4x2, 2x1, 1x1
    EXPECT_EQ(std::memcmp(file.data(), "DDS ", 4), 0);
    EXPECT_EQ(wordAt(file, 4), 124u);
    EXPECT_EQ(wordAt(file, 8), 0xa1007u); // caps, height, width, pixel format, mip count, linear size
    EXPECT_EQ(wordAt(file, 12), 4u);
    EXPECT_EQ(wordAt(file, 16), 8u);
    // The linear size covers level zero alone: 8 x 4 is two blocks of 8 bytes.
    EXPECT_EQ(wordAt(file, 20), 16u);
    EXPECT_EQ(wordAt(file, 28), 4u);
    EXPECT_EQ(wordAt(file, 76), 32u);
    EXPECT_EQ(wordAt(file, 80), 0x4u);
    EXPECT_EQ(std::memcmp(&file[84], "DXT1", 4), 0);
    EXPECT_EQ(wordAt(file, 108), 0x401008u); // complex, texture, mip map
    EXPECT_EQ(wordAt(file, 112), 0u);
}

TEST(DdsWriter, WritesASingleLevelBc3WithoutMipFlags)
{
    const std::vector<uint8_t> file = encodeDds({patternedImage(5, 5)}, BlockFormat::BC3);

    ASSERT_EQ(file.size(), 128u + 4 * 16);
    // The flags of the chain above without the mip count bit, 0x20000.
    EXPECT_EQ(wordAt(file, 8), 0x81007u);
    EXPECT_EQ(wordAt(file, 20), 64u);
    EXPECT_EQ(wordAt(file, 28), 0u);
    EXPECT_EQ(std::memcmp(&file[84], "DXT5", 4), 0);
    EXPECT_EQ(wordAt(file, 108), 0x1000u);
}

TEST(DdsWriter, SameImageGivesTheSameBytes)
{
    const std::vector<RgbaImage> chain = buildMipChain(patternedImage(37, 21));
    // The second chain is built afresh, so this covers the mip filter as well as the encoder.
    EXPECT_EQ(encodeDds(chain, BlockFormat::BC3), encodeDds(buildMipChain(patternedImage(37, 21)), BlockFormat::BC3));
}

TEST(DdsWriter, PadsEdgeBlocksWithTheLastRowAndColumn)
{
    RgbaImage single{1, 1, {200, 30, 90, 255}};
    RgbaImage solid{4, 4, {}};
    for (int i = 0; i < 16; ++i)
        solid.rgba.insert(solid.rgba.end(), single.rgba.begin(), single.rgba.end());
    // With each missing texel filled by a copy of the only one, both inputs give the same 4 x 4
    // block.
    EXPECT_EQ(compressBlocks(single, BlockFormat::BC1), compressBlocks(solid, BlockFormat::BC1));
}

TEST(MipChain, HalvesDownToOneByOne)
{
    const std::vector<RgbaImage> chain = buildMipChain(patternedImage(300, 7));
    // Odd sizes round down, as 75 to 37, and the height waits at 1 while the width goes on.
    const uint32_t expected[][2] = {{300, 7}, {150, 3}, {75, 1}, {37, 1}, {18, 1}, {9, 1}, {4, 1}, {2, 1}, {1, 1}};
    ASSERT_EQ(chain.size(), std::size(expected));
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i].width, expected[i][0]);
        EXPECT_EQ(chain[i].height, expected[i][1]);
        EXPECT_EQ(chain[i].rgba.size(), size_t(expected[i][0]) * expected[i][1] * 4);
    }
}

TEST(MipChain, BoxFilterCoversOddSizesExactly)
{
    // Five texels into two: each covers two and a half, so the middle one counts half for both.
    const RgbaImage halved = buildMipChain(row({0, 0, 100, 200, 200}))[1];
    // The weighted sums are (2 * 0 + 2 * 0 + 1 * 100) / 5 = 20 and (1 * 100 + 2 * 200 + 2 * 200) /
    // 5 = 180.
    EXPECT_EQ(halved.rgba, (std::vector<uint8_t>{20, 0, 0, 255, 180, 0, 0, 255}));
    // Three texels into one: all three count.
    EXPECT_EQ(buildMipChain(row({0, 90, 180}))[1].rgba, (std::vector<uint8_t>{90, 0, 0, 255}));

    // Three 0s and a 255 average 63.75, which must round up to 64.
    RgbaImage square{2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255}};
    EXPECT_EQ(buildMipChain(square)[1].rgba, (std::vector<uint8_t>{64, 64, 64, 64}));
}

} // namespace
