/*
 * Hands the DDS parser input it must turn down and checks that each comes back as an image without
 * levels or layers. The table cases alter a valid header and keep the BC1 levels behind it, so the
 * parser has to notice the header itself. The plain tests cover bytes that are no DDS file and a
 * header without its data. The last test cuts well-formed files at every length, then parses each
 * one whole as a control.
 */
#include "DdsTestFiles.h"

#include "dds/DdsLayout.h"
#include "dds/DdsReader.h"

#include <gtest/gtest.h>

#include <functional>

namespace layout = kst::dds::layout;

namespace {

// A 64 x 64 BC1 file with its full chain, whose header is changed before it is written.
struct RefusedHeader {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::function<void(DdsHeaderFields&)> change;
};

// Turns the header into a valid DX10 one whose extension the case then changes.
DdsDx10Fields& dx10(DdsHeaderFields& header)
{
    // The whole header is replaced here, so a case must call this before any change of its own.
    // The reference points into the header and is good only while its extension stays in place.
    header = dx10HeaderFields(64, 64, 7, BlockFormat::BC1, 71);
    return *header.dx10;
}

// The data behind each header is 2744 bytes: 2048 for level 0, then 512, 128, 32 and three single
// blocks of 8. The "TooFewBytes" cases fail on level 0 already, which needs 4096 bytes at 16 per
// block and 16384 as RGBA8.
const RefusedHeader refusedHeaders[] = {
    {"ZeroWidth", [](DdsHeaderFields& h) { h.width = 0; }},
    {"ZeroHeight", [](DdsHeaderFields& h) { h.height = 0; }},
    {"HugeWidth", [](DdsHeaderFields& h) { h.width = 100000; }},
    {"HugeHeight", [](DdsHeaderFields& h) { h.height = 100000; }},
    {"JustOverTheLargestExtent", [](DdsHeaderFields& h) { h.width = 16385; }},
    {"CubeMap", [](DdsHeaderFields& h) { h.caps2 = layout::caps2::cubeMap | layout::caps2::cubeMapFaces; }},
    {"CubeFacesWithoutTheCubeFlag", [](DdsHeaderFields& h) { h.caps2 = 0x400; }},
    {"VolumeTexture", [](DdsHeaderFields& h) { h.caps2 = layout::caps2::volume; }},
    {"DepthAboveOne", [](DdsHeaderFields& h) { h.flags |= layout::flag::depth, h.depth = 4; }},
    {"UnknownFourCC", [](DdsHeaderFields& h) { h.fourCC = layout::fourCC('A', 'B', 'C', 'D'); }},
    // Known formats whose levels need more bytes than the file's BC1 levels hold.
    {"Ati2WithTooFewBytes", [](DdsHeaderFields& h) { h.fourCC = layout::fourCC('A', 'T', 'I', '2'); }},
    {"NoPixelFormatFlags", [](DdsHeaderFields& h) { h.pixelFlags = 0; }},
    {"Rgb12BitsPerTexel", [](DdsHeaderFields& h) { h.pixelFlags = layout::pixelFlag::rgb, h.rgbBitCount = 12; }},
    {"Dx10Bc7WithTooFewBytes", [](DdsHeaderFields& h) { dx10(h).dxgiFormat = 98; }},
    {"Dx10Rgba8WithTooFewBytes", [](DdsHeaderFields& h) { dx10(h).dxgiFormat = 28; }},
    {"Dx10UnknownCode", [](DdsHeaderFields& h) { dx10(h).dxgiFormat = 200; }},
    {"Dx10TypelessCode", [](DdsHeaderFields& h) { dx10(h).dxgiFormat = 97; }},
    {"Luminance12BitsPerTexel",
     [](DdsHeaderFields& h) { h.pixelFlags = layout::pixelFlag::luminance, h.rgbBitCount = 12; }},
    {"Dx10Array", [](DdsHeaderFields& h) { dx10(h).arraySize = 6; }},
    {"Dx10ArrayOfNone", [](DdsHeaderFields& h) { dx10(h).arraySize = 0; }},
    {"Dx10Texture1D", [](DdsHeaderFields& h) { dx10(h).resourceDimension = 2; }},
    {"Dx10Texture3D", [](DdsHeaderFields& h) { dx10(h).resourceDimension = 4; }},
    {"Dx10Cube", [](DdsHeaderFields& h) { dx10(h).miscFlag = layout::dx10MiscTextureCube; }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; a failing case is then printed by name instead of as raw bytes.
void PrintTo(const RefusedHeader& refused, std::ostream* out) { *out << refused.name; }

void expectRefused(const std::vector<uint8_t>& bytes)
{
    const kst::dds::DdsImage image = kst::dds::parseDds(bytes);
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.levelCount(), 0u);
    EXPECT_EQ(image.layerCount(), 0u);
}

class RefusedDds : public testing::TestWithParam<RefusedHeader> {};

TEST_P(RefusedDds, IsAnEmptyImage)
{
    DdsHeaderFields header = blockHeaderFields(64, 64, 7, BlockFormat::BC1);
    GetParam().change(header);
    // The extents and level count passed here stay those of the unchanged file, so the data never
    // follows the altered header.
    expectRefused(blockFile(header, 64, 64, 7, BlockFormat::BC1).bytes);
}

INSTANTIATE_TEST_SUITE_P(Dds, RefusedDds, testing::ValuesIn(refusedHeaders),
                         [](const testing::TestParamInfo<RefusedHeader>& info) { return info.param.name; });

TEST(RefusedDds, NotADdsFile)
{
    // 200 bytes are more than the magic word, header and DX10 extension take together (148), so
    // the length alone does not give the input away.
    expectRefused(std::vector<uint8_t>(200, 'x'));
    std::vector<uint8_t> wrongMagic = blockFile(8, 8, 4, BlockFormat::BC1).bytes;
    patchWord(wrongMagic, 0, layout::fourCC('D', 'D', 'S', 'X'));
    expectRefused(wrongMagic);
}

TEST(RefusedDds, AHeaderPromisingOneGibibyteWithoutTheData)
{
    // Level 0 alone would take 16384 * 16384 * 4 bytes, which is 1 GiB, yet the input ends after
    // the header. The 15 levels are the full chain from 16384 down to 1.
    expectRefused(writeDdsHeader(rgba8HeaderFields(16384, 16384, 15)));
}

// Covers the empty file and cuts inside the header, the DX10 extension, level 0 and the last level.
TEST(TruncatedDds, EveryPrefixOfAFileIsRefused)
{
    const std::vector<uint8_t> files[] = {
        blockFile(8, 8, 4, BlockFormat::BC3).bytes,
        blockFile(dx10HeaderFields(8, 8, 4, BlockFormat::BC1, 72), 8, 8, 4, BlockFormat::BC1).bytes,
        blockFile(dx10HeaderFields(8, 8, 4, BlockFormat::BC3, 98), 8, 8, 4, BlockFormat::BC3).bytes,
        texelFile(luminance8HeaderFields(8, 8, 4), 8, 8, 4, 1).bytes,
    };
    for (const std::vector<uint8_t>& whole : files) {
        // The whole length is left out of the loop. The first file has 240 bytes, 128 before the
        // data and 64 + 16 + 16 + 16 of levels, so its cuts run from 0 to 239.
        for (size_t size = 0; size < whole.size(); ++size) {
            const std::vector<uint8_t> prefix(whole.begin(), whole.begin() + size);
            EXPECT_TRUE(kst::dds::parseDds(prefix).empty()) << size << " of " << whole.size() << " bytes";
        }
        // Without this check the loop would also pass for a file that is refused for some other
        // reason than the cut.
        EXPECT_EQ(kst::dds::parseDds(whole).levelCount(), 4u);
    }
}

} // namespace
