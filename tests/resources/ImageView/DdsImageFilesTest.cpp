// The framework's DDS calls on files made here: formats and extents per level, and the fatal messages for
// files it refuses. None of these checks needs the framework started.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DdsTestFiles.h"
#include "ExpectFatal.h"
#include "TempTree.h"
#include "VulkanKestrel.h"
#include "dds/DdsLayout.h"

namespace layout = kst::dds::layout;

namespace {

// Building the string from the range keeps zero bytes, which a C string would end at. The returned
// path is the text the fatal messages are expected to quote.
std::string writeFile(const TempTree& tree, const std::string& name, const std::vector<uint8_t>& bytes)
{
    return tree.write(name, std::string(bytes.begin(), bytes.end())).string();
}

// `format` decides the size of the block data and `dxgiFormat` what the header declares, so the
// two can disagree on purpose. Code 98 with BC1 data has 8 bytes a block where BC7 needs 16 and is
// refused as too short; with BC3 data the size fits and only the format is refused.
DdsTestFile dx10File(uint32_t dxgiFormat, BlockFormat format)
{
    return blockFile(dx10HeaderFields(32, 16, 6, format, dxgiFormat), 32, 16, 6, format);
}

// The data stays that of a 64x64 BC1 file with 7 levels whatever `change` does, so an altered
// field contradicts the bytes that follow the header.
DdsTestFile withHeader(const std::function<void(DdsHeaderFields&)>& change)
{
    DdsHeaderFields header = blockHeaderFields(64, 64, 7, BlockFormat::BC1);
    change(header);
    return blockFile(header, 64, 64, 7, BlockFormat::BC1);
}

// The file is built by a function, so its bytes are made when the test runs and not while the
// table is initialised.
struct LevelCase {
    const char* name;
    std::function<DdsTestFile()> make;
    VkFormat format; // always the sRGB block format
};

// Without this GoogleTest would print the parameter as raw bytes.
void PrintTo(const LevelCase& levelCase, std::ostream* out) { *out << levelCase.name; }

// Unorm codes are expected to come back as sRGB formats too. The BC2 case borrows BC3 data because
// both take 16 bytes a block. The last case claims 20 levels in its header while its data holds 7.
const LevelCase levelCases[] = {
    {"Bc1FullChain1024x512", [] { return blockFile(1024, 512, 11, BlockFormat::BC1); }, VK_FORMAT_BC1_RGBA_SRGB_BLOCK},
    {"Bc3FullChain300x200", [] { return blockFile(300, 200, 9, BlockFormat::BC3); }, VK_FORMAT_BC3_SRGB_BLOCK},
    {"Bc1WithoutMips", [] { return blockFile(256, 256, 1, BlockFormat::BC1); }, VK_FORMAT_BC1_RGBA_SRGB_BLOCK},
    {"Dx10Bc1Unorm", [] { return dx10File(71, BlockFormat::BC1); }, VK_FORMAT_BC1_RGBA_SRGB_BLOCK},
    {"Dx10Bc1Srgb", [] { return dx10File(72, BlockFormat::BC1); }, VK_FORMAT_BC1_RGBA_SRGB_BLOCK},
    {"Dx10Bc2Unorm", [] { return dx10File(74, BlockFormat::BC3); }, VK_FORMAT_BC2_SRGB_BLOCK},
    {"Dx10Bc3Unorm", [] { return dx10File(77, BlockFormat::BC3); }, VK_FORMAT_BC3_SRGB_BLOCK},
    {"Dx10Bc3Srgb", [] { return dx10File(78, BlockFormat::BC3); }, VK_FORMAT_BC3_SRGB_BLOCK},
    {"MipCountBeyondTheChain", [] { return withHeader([](DdsHeaderFields& h) { h.mipMapCount = 20; }); },
     VK_FORMAT_BC1_RGBA_SRGB_BLOCK},
};

class DdsLevelInfo : public testing::TestWithParam<LevelCase> {};

TEST_P(DdsLevelInfo, ReportsTheSrgbFormatAndEachLevelsExtent)
{
    TempTree tree;
    const DdsTestFile file = GetParam().make();
    const std::string path = writeFile(tree, "texture.dds", file.bytes);

    // The call without a level has to answer for level 0.
    const KstDdsImageInfo first = kstGetDdsImageInfo(path.c_str());
    EXPECT_EQ(first.imageFormat, GetParam().format);
    EXPECT_EQ(first.imageWidth, file.chain[0].width);
    EXPECT_EQ(first.imageHeight, file.chain[0].height);
    // Runs over the levels the file was built with, not over the header's count, so the file that
    // claims 20 levels is asked for its 7 real ones.
    for (uint32_t level = 0; level < file.chain.size(); ++level) {
        const KstDdsImageInfo info = kstGetDdsImageLevelInfo(path.c_str(), level);
        EXPECT_EQ(info.imageFormat, GetParam().format) << "level " << level;
        EXPECT_EQ(info.imageWidth, file.chain[level].width) << "level " << level;
        EXPECT_EQ(info.imageHeight, file.chain[level].height) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Dds, DdsLevelInfo, testing::ValuesIn(levelCases),
                         [](const testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// A plain test beside the parameterised ones of the same name: those are registered under the
// prefix Dds/, so the two do not clash.
TEST(DdsLevelInfo, HalvesDownToOneByOne)
{
    TempTree tree;
    const std::string wide = writeFile(tree, "wide.dds", blockFile(1024, 512, 11, BlockFormat::BC1).bytes);
    const KstDdsImageInfo second = kstGetDdsImageLevelInfo(wide.c_str(), 1);
    EXPECT_EQ(second.imageWidth, 512u);
    EXPECT_EQ(second.imageHeight, 256u);
    // Level 10 is the last of 11: 1024 >> 10 is 1, while 512 >> 10 would be 0 and is held at 1.
    const KstDdsImageInfo last = kstGetDdsImageLevelInfo(wide.c_str(), 10);
    EXPECT_EQ(last.imageWidth, 1u);
    EXPECT_EQ(last.imageHeight, 1u);

    const std::string odd = writeFile(tree, "odd.dds", blockFile(300, 200, 9, BlockFormat::BC3).bytes);
    // Each step halves and rounds down, 75 to 37 for instance, and a side that has reached 1 stays
    // there: the height goes 3, 1, 1 while the width goes 4, 2, 1.
    const uint32_t widths[] = {300, 150, 75, 37, 18, 9, 4, 2, 1};
    const uint32_t heights[] = {200, 100, 50, 25, 12, 6, 3, 1, 1};
    for (uint32_t level = 0; level < 9; ++level) {
        const KstDdsImageInfo info = kstGetDdsImageLevelInfo(odd.c_str(), level);
        EXPECT_EQ(info.imageWidth, widths[level]) << "level " << level;
        EXPECT_EQ(info.imageHeight, heights[level]) << "level " << level;
    }
}

// `message` picks one of the three texts built by expectedMessage: Empty for a file that does not
// load as a texture, Level for a level the file does not have, Format for a file that loads but
// whose format is not supported.
struct RefusedCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    uint32_t level;
    enum { Empty, Level, Format } message;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

// Meant for sizes up to the present one; a larger size would append zeros instead of cutting.
std::vector<uint8_t> truncated(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

const RefusedCase refusedCases[] = {
    {"EmptyFile", [] { return std::vector<uint8_t>(); }, 0, RefusedCase::Empty},
    {"NotADdsFile", [] { return std::vector<uint8_t>(300, 'x'); }, 0, RefusedCase::Empty},
    {"TruncatedInTheHeader", [] { return truncated(blockFile(64, 64, 7, BlockFormat::BC1).bytes, 60); }, 0,
     RefusedCase::Empty},
    {"TruncatedInTheLastLevel",
     [] {
         // A single missing byte, in the 1x1 level, refuses the file even though level 0 is the
         // one asked for, so the whole chain is measured before any level is answered.
         const std::vector<uint8_t> whole = blockFile(64, 64, 7, BlockFormat::BC1).bytes;
         return truncated(whole, whole.size() - 1);
     },
     0, RefusedCase::Empty},
    {"ZeroWidth", [] { return withHeader([](DdsHeaderFields& h) { h.width = 0; }).bytes; }, 0, RefusedCase::Empty},
    {"HugeExtent", [] { return withHeader([](DdsHeaderFields& h) { h.height = 100000; }).bytes; }, 0,
     RefusedCase::Empty},
    {"Dx10UnknownCode", [] { return dx10File(200, BlockFormat::BC1).bytes; }, 0, RefusedCase::Empty},
    {"Dx10Bc7WithTooFewBytes", [] { return dx10File(98, BlockFormat::BC1).bytes; }, 0, RefusedCase::Empty},
    {"CubeMap",
     [] {
         return withHeader([](DdsHeaderFields& h) { h.caps2 = layout::caps2::cubeMap | layout::caps2::cubeMapFaces; })
             .bytes;
     },
     0, RefusedCase::Empty},
    {"Rgba8", [] { return rgba8File(64, 32, 7).bytes; }, 0, RefusedCase::Format},
    {"Dx10Bc7", [] { return dx10File(98, BlockFormat::BC3).bytes; }, 0, RefusedCase::Format},
    {"Dx10Rgba8",
     [] { return rgba8File(dx10HeaderFields(16, 16, 5, BlockFormat::BC1, 28), 16, 16, 5).bytes; }, 0,
     RefusedCase::Format},
    {"Ati2",
     [] {
         // ATI2 takes 16 bytes a block like BC3, so the data has the right size and the format
         // alone is left to refuse.
         DdsHeaderFields header = blockHeaderFields(32, 32, 6, BlockFormat::BC3);
         header.fourCC = layout::fourCC('A', 'T', 'I', '2');
         return blockFile(header, 32, 32, 6, BlockFormat::BC3).bytes;
     },
     0, RefusedCase::Format},
    {"Luminance8", [] { return texelFile(luminance8HeaderFields(16, 16, 5), 16, 16, 5, 1).bytes; }, 0,
     RefusedCase::Format},
    {"LevelOneOfAFileWithoutMips", [] { return blockFile(256, 256, 1, BlockFormat::BC1).bytes; }, 1,
     RefusedCase::Level},
    {"LevelBeyondTheLastOfAFullChain", [] { return blockFile(1024, 512, 11, BlockFormat::BC1).bytes; }, 11,
     RefusedCase::Level},
    {"MipCountBeyondTheChainStopsAtTheChain",
     [] { return withHeader([](DdsHeaderFields& h) { h.mipMapCount = 20; }).bytes; }, 7, RefusedCase::Level},
    // The level is checked before the format.
    {"Rgba8WithoutMipsAtLevelOne", [] { return rgba8File(16, 16, 1).bytes; }, 1, RefusedCase::Level},
    {"Dx10Bc7AtALevelBeyondItsLast", [] { return dx10File(98, BlockFormat::BC3).bytes; }, 6, RefusedCase::Level},
};

// The texts repeat the framework's messages as they stand, spelling included, so a change on one
// side needs the same change on the other.
std::string expectedMessage(const RefusedCase& refused, const std::string& path)
{
    switch (refused.message) {
    case RefusedCase::Empty:
        return "Unable to load DDS image file from path[" + path + "]";
    case RefusedCase::Level:
        return "The specificed level[" + std::to_string(refused.level) +
               "] is not available in the DDS image file at path[" + path +
               "]. Your are probably trying to load a level > 0 from a file which does not contain mipmap levels.";
    // Leaves the switch for the return below, which gives every path a value.
    case RefusedCase::Format:
        break;
    }
    return "Unable to load DDS image file [" + path + "] due to an unsupported format.";
}

class RefusedDdsFile : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDdsFile, IsFatalWithItsMessageInEveryCall)
{
    TempTree tree;
    const std::string path = writeFile(tree, "refused.dds", GetParam().make());
    const uint32_t level = GetParam().level;
    const std::string message = expectedMessage(GetParam(), path);
    // kstGetDdsImageInfo takes no level, so it cannot be expected to fail for cases that are only
    // wrong at a higher level.
    if (level == 0) {
        EXPECT_FATAL(kstGetDdsImageInfo(path.c_str()), message);
    }
    EXPECT_FATAL(kstGetDdsImageLevelInfo(path.c_str(), level), message);
    EXPECT_FATAL(kstLoadDdsImageLevelIntoHostCoherentBuffer(path.c_str(), level), message);
}

INSTANTIATE_TEST_SUITE_P(Dds, RefusedDdsFile, testing::ValuesIn(refusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// An upload holds its file so that the info and every level come from one reading.
TEST(DdsFileHold, AnswersForItsPathFromTheReadingAtTheHoldOtherPathsAndLaterCallsReadTheFile)
{
    TempTree tree;
    const std::string held = writeFile(tree, "held.dds", blockFile(64, 32, 7, BlockFormat::BC1).bytes);
    const std::string other = writeFile(tree, "other.dds", blockFile(8, 8, 4, BlockFormat::BC3).bytes);
    {
        // From here to the closing brace, calls for this path are answered from the bytes read
        // now.
        const KstDdsFileHold hold(held);
        // Format, extents and level count all change, so an answer taken from the new file would
        // show in the checks below.
        writeFile(tree, "held.dds", blockFile(16, 16, 5, BlockFormat::BC3).bytes);
        const KstDdsImageInfo info = kstGetDdsImageInfo(held.c_str());
        EXPECT_EQ(info.imageFormat, VK_FORMAT_BC1_RGBA_SRGB_BLOCK);
        EXPECT_EQ(info.imageWidth, 64u);
        // Level 6 exists only in the held 64x32 file with its 7 levels; the rewritten one ends at
        // level 4. The height is 32 >> 6, which is 0, held at 1.
        EXPECT_EQ(kstGetDdsImageLevelInfo(held.c_str(), 6).imageHeight, 1u);
        // The hold covers one path only, so this file is read as usual.
        EXPECT_EQ(kstGetDdsImageInfo(other.c_str()).imageWidth, 8u);
    }
    // The hold has ended with its scope, so the same path now gives the 16x16 BC3 file.
    const KstDdsImageInfo rewritten = kstGetDdsImageInfo(held.c_str());
    EXPECT_EQ(rewritten.imageFormat, VK_FORMAT_BC3_SRGB_BLOCK);
    EXPECT_EQ(rewritten.imageWidth, 16u);
}

// Nothing that is not a regular file is opened: a FIFO would block the run for ever.
TEST(RefusedDdsFile, APathThatIsNoRegularFileIsAnEmptyTextureForTheInfoCallsAndUnopenableForTheLevelLoad)
{
    TempTree tree;
    const std::filesystem::path folder = tree.folder("folder.dds");
    const std::filesystem::path fifo = tree.root() / "fifo.dds";
    // Asserted, because without the FIFO its round of the loop would only repeat the missing file.
    // Mode 0600 lets the user read it, so permissions are not the reason for the refusal.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path loop = tree.root() / "loop.dds";
    // A link to itself never resolves: following it ends in an error instead of a file.
    std::filesystem::create_symlink(loop, loop);
    for (const std::filesystem::path& entry : {tree.root() / "missing.dds", folder, fifo, loop}) {
        const std::string path = entry.string();
        EXPECT_FATAL(kstGetDdsImageInfo(path.c_str()), "Unable to load DDS image file from path[" + path + "]");
        EXPECT_FATAL(kstGetDdsImageLevelInfo(path.c_str(), 0), "Unable to load DDS image file from path[" + path + "]");
        // The level load reports a file it could not open, so its text differs from that of the
        // two info calls.
        EXPECT_FATAL(kstLoadDdsImageLevelIntoHostCoherentBuffer(path.c_str(), 0), "Unable to load file[" + path + "].");
    }
}

// Each message names the call that was given the null, so every entry point needs its own check of
// the path.
TEST(RefusedDdsFile, ANullPathIsFatalInEveryCall)
{
    EXPECT_FATAL(kstGetDdsImageInfo(nullptr), "Invalid path passed to kstGetDdsImageInfo(...)");
    EXPECT_FATAL(kstGetDdsImageLevelInfo(nullptr, 0), "Invalid path passed to kstGetDdsImageLevelInfo(...)");
    EXPECT_FATAL(kstLoadDdsImageLevelIntoHostCoherentBuffer(nullptr, 0),
                 "Invalid path passed to kstLoadDdsImageLevelIntoHostCoherentBuffer(...)");
    EXPECT_FATAL(kstLoadDdsImageLayerLevelIntoHostCoherentBuffer(nullptr, 0, 0),
                 "Invalid path passed to kstLoadDdsImageLayerLevelIntoHostCoherentBuffer(...)");
}

TEST(RefusedDdsFile, ALayerBeyondTheFilesOneLayerIsFatal)
{
    TempTree tree;
    // Layers count from 0, so in a file with one layer index 1 is the first that does not exist.
    // Level 0 is present, which leaves the layer as the only reason to refuse.
    const std::string path = writeFile(tree, "plain.dds", blockFile(64, 64, 7, BlockFormat::BC1).bytes);
    EXPECT_FATAL(kstLoadDdsImageLayerLevelIntoHostCoherentBuffer(path.c_str(), 1, 0),
                 "The specified layer[1] is not available in the DDS image file at path[" + path +
                     "], which holds 1 layer(s).");
}

} // namespace
