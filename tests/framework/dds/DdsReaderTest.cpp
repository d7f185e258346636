/*
 * Checks that well-formed DDS files are read with the right format code, level count, extents and
 * level bytes. Each table case builds a file in memory together with the levels it was made from,
 * and one parameterized test compares the parsed image with them. A further test holds chains
 * against sizes worked out by hand, so an error shared by builder and reader would still show. The
 * fixture at the end goes through real files on disk, which it removes after each test.
 */
#include "DdsTestFiles.h"

#include "dds/DdsLayout.h"
#include "dds/DdsReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using kst::dds::DdsImage;
namespace layout = kst::dds::layout;

namespace {

// One file the reader must accept, and what it must report. The file comes from a function, so it
// is built when its test runs and not while the table is initialized.
struct ReadableCase {
    const char* name;
    std::function<DdsTestFile()> make;
    // The code that format() must return, such as 133 for BC1 unorm and 134 for BC1 sRGB. The
    // luminance case expects 0 and still has all its levels, so 0 does not mean that reading
    // failed.
    uint32_t format;
    uint32_t levelCount;
};

// Relabels a finished file by overwriting its four-character code, so '3' gives "DXT3". BC2 and
// BC3 both use 16 bytes per 4 x 4 block, which is why BC3 data can stand behind a BC2 label: the
// test compares bytes and decodes nothing.
DdsTestFile withFourCC(char last, BlockFormat format)
{
    DdsTestFile file = blockFile(16, 16, 5, format);
    patchWord(file.bytes, layout::offset::pixelFormatFourCC, layout::fourCC('D', 'X', 'T', last));
    return file;
}

// `dxgiFormat` is what the header claims, while `format` only picks how the data is made. The two
// must agree in block size: BC1 for 8-byte blocks, BC3 for 16-byte ones, including code 98.
DdsTestFile dx10File(uint32_t dxgiFormat, BlockFormat format)
{
    return blockFile(dx10HeaderFields(32, 16, 6, format, dxgiFormat), 32, 16, 6, format);
}

DdsTestFile bgra8File()
{
    DdsHeaderFields header = rgba8HeaderFields(8, 8, 1);
    // Only the masks trade places and the texel bytes stay as they were. The reader must therefore
    // tell the channel order from the masks and hand the bytes on without reordering them.
    std::swap(header.redMask, header.blueMask);
    return rgba8File(header, 8, 8, 1);
}

DdsTestFile ati2File()
{
    DdsHeaderFields header = blockHeaderFields(16, 8, 5, BlockFormat::BC3);
    header.fourCC = layout::fourCC('A', 'T', 'I', '2');
    return blockFile(header, 16, 8, 5, BlockFormat::BC3); // BC3 levels have the size of BC5 levels
}

// Changes only what the header says about levels; the data is always the full chain of seven, 64
// down to 1. A count of 20 must be cut to 7. Where one level is expected, level 0 takes 2048 of
// the 2744 data bytes, and the rest must not make the reader refuse the file.
DdsTestFile withMipCount(uint32_t mipMapCount, bool flagged)
{
    DdsHeaderFields header = blockHeaderFields(64, 64, 7, BlockFormat::BC1);
    header.mipMapCount = mipMapCount;
    if (!flagged)
        header.flags &= ~layout::flag::mipMapCount;
    return blockFile(header, 64, 64, 7, BlockFormat::BC1);
}

// Level counts follow from halving the larger extent and rounding down: 300, 150, 75, 37, 18, 9,
// 4, 2, 1 makes nine levels for 300 x 200. A side that reaches 1 stays there, so 1 x 64 still has
// seven.
const ReadableCase readableCases[] = {
    {"Bc1FullChain1024x512", [] { return blockFile(1024, 512, 11, BlockFormat::BC1); }, 133, 11},
    {"Bc3FullChain300x200", [] { return blockFile(300, 200, 9, BlockFormat::BC3); }, 137, 9},
    {"Bc1WithoutMips", [] { return blockFile(256, 256, 1, BlockFormat::BC1); }, 133, 1},
    {"Bc1TallAndThin", [] { return blockFile(1, 64, 7, BlockFormat::BC1); }, 133, 7},
    {"Dxt2ReadAsBc2", [] { return withFourCC('2', BlockFormat::BC3); }, 135, 5},
    {"Dxt3", [] { return withFourCC('3', BlockFormat::BC3); }, 135, 5},
    {"Dxt4ReadAsBc3", [] { return withFourCC('4', BlockFormat::BC3); }, 137, 5},
    {"Dx10Bc1Unorm", [] { return dx10File(71, BlockFormat::BC1); }, 133, 6},
    {"Dx10Bc1Srgb", [] { return dx10File(72, BlockFormat::BC1); }, 134, 6},
    {"Dx10Bc2Unorm", [] { return dx10File(74, BlockFormat::BC3); }, 135, 6},
    {"Dx10Bc2Srgb", [] { return dx10File(75, BlockFormat::BC3); }, 136, 6},
    {"Dx10Bc3Unorm", [] { return dx10File(77, BlockFormat::BC3); }, 137, 6},
    {"Dx10Bc3Srgb", [] { return dx10File(78, BlockFormat::BC3); }, 138, 6},
    {"Rgba8Chain", [] { return rgba8File(64, 32, 7); }, 37, 7},
    {"Bgra8", bgra8File, 44, 1},
    // Formats the framework refuses are still read, so that it can say so.
    {"Dx10Bc7", [] { return dx10File(98, BlockFormat::BC3); }, 145, 6},
    {"Dx10Rgba8", [] { return rgba8File(dx10HeaderFields(16, 8, 5, BlockFormat::BC1, 28), 16, 8, 5); }, 37, 5},
    {"Ati2", ati2File, 141, 5},
    {"Luminance8", [] { return texelFile(luminance8HeaderFields(9, 6, 4), 9, 6, 4, 1); }, 0, 4},
    {"MipCountBeyondTheChainIsCapped", [] { return withMipCount(20, true); }, 133, 7},
    {"MipCountOfAllOnesIsCapped", [] { return withMipCount(0xffffffff, true); }, 133, 7},
    {"MipCountZeroMeansOneLevel", [] { return withMipCount(0, true); }, 133, 1},
    {"MipCountWithoutItsFlagMeansOneLevel", [] { return withMipCount(7, false); }, 133, 1},
};

void PrintTo(const ReadableCase& readable, std::ostream* out) { *out << readable.name; }

class ReadableDds : public testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableDds, ReportsFormatLevelsAndEachLevelsBytes)
{
    const DdsTestFile file = GetParam().make();
    const DdsImage image = kst::dds::parseDds(file.bytes);

    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.format(), GetParam().format);
    EXPECT_EQ(image.layerCount(), 1u);
    // Fatal on a mismatch, since the loop indexes the expected levels by the image's count. The
    // file itself may hold more levels than are reported, as in the cases with a mip count of zero
    // or without its flag.
    ASSERT_EQ(image.levelCount(), GetParam().levelCount);
    for (uint32_t i = 0; i < image.levelCount(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(image.level(i).width, file.chain[i].width);
        EXPECT_EQ(image.level(i).height, file.chain[i].height);
        // The sizes must match before the comparison below, which would otherwise read past the
        // end of the expected bytes.
        ASSERT_EQ(image.level(i).size, file.levelBytes[i].size());
        EXPECT_EQ(std::memcmp(image.levelData(i), file.levelBytes[i].data(), image.level(i).size), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Dds, ReadableDds, testing::ValuesIn(readableCases),
                         [](const testing::TestParamInfo<ReadableCase>& info) { return info.param.name; });

TEST(DdsReader, ReportsTheExtentsAndSizesOfKnownChains)
{
    const DdsImage wide = kst::dds::parseDds(blockFile(1024, 512, 11, BlockFormat::BC1).bytes);
    ASSERT_EQ(wide.levelCount(), 11u);
    // 1024 x 512 is 256 x 128 blocks of 8 bytes. The 1 x 1 level at the end still takes one whole
    // block.
    EXPECT_EQ(wide.level(0).size, 262144u);
    EXPECT_EQ(wide.level(1).width, 512u);
    EXPECT_EQ(wide.level(1).height, 256u);
    EXPECT_EQ(wide.level(10).width, 1u);
    EXPECT_EQ(wide.level(10).height, 1u);
    EXPECT_EQ(wide.level(10).size, 8u);

    EXPECT_EQ(kst::dds::parseDds(blockFile(256, 256, 1, BlockFormat::BC1).bytes).level(0).size, 32768u);

    const DdsImage odd = kst::dds::parseDds(blockFile(300, 200, 9, BlockFormat::BC3).bytes);
    ASSERT_EQ(odd.levelCount(), 9u);
    // 75 x 50 blocks of 16 bytes. Partial blocks count as whole ones further down: level 3 is 37 x
    // 25 texels and so 10 x 7 blocks, and level 6, at 4 x 3, is a single block.
    EXPECT_EQ(odd.level(0).size, 60000u);
    EXPECT_EQ(odd.level(3).width, 37u);
    EXPECT_EQ(odd.level(3).height, 25u);
    EXPECT_EQ(odd.level(3).size, 10u * 7u * 16u);
    EXPECT_EQ(odd.level(6).width, 4u);
    EXPECT_EQ(odd.level(6).height, 3u);
    EXPECT_EQ(odd.level(6).size, 16u);
}

// Hands out paths in the temporary folder and removes whatever was created there, even when an
// assertion ends the test early.
class DdsFromDisk : public testing::Test {
protected:
    std::filesystem::path path(const char* name)
    {
        // The process id keeps test processes that run at the same time from sharing a file.
        const auto file = std::filesystem::path(testing::TempDir()) /
                          ("brindlewick-dds-" + std::to_string(::getpid()) + "-" + name);
        // Noted before anything exists at the path. A file that is never written does no harm,
        // because removing a missing path is not an error.
        written.push_back(file);
        return file;
    }
    void TearDown() override
    {
        for (const auto& file : written)
            std::filesystem::remove(file);
    }
    std::vector<std::filesystem::path> written;
};

TEST_F(DdsFromDisk, LoadsWhatItWouldParse)
{
    const DdsTestFile file = blockFile(300, 200, 9, BlockFormat::BC3);
    const auto where = path("chain.dds");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded.
    std::ofstream(where, std::ios::binary).write(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());

    const DdsImage image = kst::dds::loadDds(where.string());
    ASSERT_EQ(image.levelCount(), 9u);
    EXPECT_EQ(image.format(), 137u);
    // The last level lies behind all the others, so its bytes only match if the sizes of the eight
    // before it were added up correctly.
    EXPECT_EQ(std::memcmp(image.levelData(8), file.levelBytes[8].data(), file.levelBytes[8].size()), 0);
}

TEST_F(DdsFromDisk, MissingEmptyAndFolderPathsAreEmptyImages)
{
    const auto emptyFile = path("empty.dds");
    // Creates the file and closes it at once. With parentheses instead of braces this would
    // declare a new variable called emptyFile.
    std::ofstream{emptyFile};
    EXPECT_TRUE(kst::dds::loadDds(emptyFile.string()).empty());
    EXPECT_TRUE(kst::dds::loadDds(path("missing.dds").string()).empty());
    EXPECT_TRUE(kst::dds::loadDds(testing::TempDir()).empty());
}

} // namespace
