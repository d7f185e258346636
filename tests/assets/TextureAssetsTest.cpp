// The committed textures hold what the texture loaders rely on.
#include <algorithm>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "GameAssets.h"
#include "dds/DdsReader.h"

namespace {

// Vulkan numbers the BC1, BC2 and BC3 formats without gaps, so these two bounds, both included,
// describe the whole range.
constexpr uint32_t firstBlockFormat = 131; // VK_FORMAT_BC1_RGB_UNORM_BLOCK
constexpr uint32_t lastBlockFormat = 138;  // VK_FORMAT_BC3_SRGB_BLOCK
constexpr uint32_t largestExtent = 256;

// Counts the levels down to 1 x 1, led by the larger side: 256 x 64 is halved eight times, which
// makes 9 levels.
uint32_t fullChainLength(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t extent = std::max(width, height); extent > 1; extent /= 2) {
        ++levels;
    }
    return levels;
}

TEST(TextureAssets, EveryFileTheGameOpensExists)
{
    for (const std::string& name : gameTextureFiles) {
        EXPECT_TRUE(std::filesystem::is_regular_file(texturesDir / name)) << "missing " << (texturesDir / name);
    }
}

TEST(TextureAssets, EveryDdsIsABlockCompressedFullMipChainOfAtMost256)
{
    const auto files = filesWithExtension(texturesDir, {".dds"});
    ASSERT_FALSE(files.empty()) << "no DDS files in " << texturesDir;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const kst::dds::DdsImage image = kst::dds::loadDds(path.string());
        // Must end the test on failure, because an empty image has no level 0 to read below.
        ASSERT_FALSE(image.empty()) << "the reader refuses the file";
        EXPECT_GE(image.format(), firstBlockFormat);
        EXPECT_LE(image.format(), lastBlockFormat);

        const kst::dds::DdsLevel& base = image.level(0);
        EXPECT_LE(base.width, largestExtent);
        EXPECT_LE(base.height, largestExtent);
        // Once the count is right, the loop and the last-level check below know which levels to
        // expect.
        ASSERT_EQ(image.levelCount(), fullChainLength(base.width, base.height));
        for (uint32_t i = 1; i < image.levelCount(); ++i) {
            const kst::dds::DdsLevel& previous = image.level(i - 1);
            // The shorter side stays at 1 while the longer one is still halved: 8 x 2 goes to 4 x
            // 1, 2 x 1 and 1 x 1.
            EXPECT_EQ(image.level(i).width, std::max(1u, previous.width / 2)) << "level " << i;
            EXPECT_EQ(image.level(i).height, std::max(1u, previous.height / 2)) << "level " << i;
        }
        const kst::dds::DdsLevel& last = image.level(image.levelCount() - 1);
        EXPECT_EQ(last.width, 1u);
        EXPECT_EQ(last.height, 1u);
    }
}

TEST(TextureAssets, EveryJpgAndPngDecodesAsEightBitImage)
{
    const auto files = filesWithExtension(texturesDir, {".jpg", ".png"});
    ASSERT_FALSE(files.empty()) << "no JPG or PNG files in " << texturesDir;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        // Asked separately because stbi_load converts 16-bit images to 8 bits, so the decode below
        // would not reveal them.
        EXPECT_FALSE(stbi_is_16_bit(path.string().c_str()));
        int width = 0;
        int height = 0;
        int channels = 0;
        // The pixels are always expanded to four channels; the channels variable receives the
        // number stored in the file.
        stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, STBI_rgb_alpha);
        EXPECT_NE(pixels, nullptr) << stbi_failure_reason();
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        // Also reached after a failed decode, as the checks above do not end the test; freeing
        // null does nothing, and the loop goes on to the next file.
        stbi_image_free(pixels);
    }
}

} // namespace
