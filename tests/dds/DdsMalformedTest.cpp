/*
 * Hands damaged and unsupported DDS files to the parser and expects an empty image for each.
 * Helpers build a valid 64 x 64 BC1 file and then alter its bytes, its header fields or its DX10
 * fields, so a case differs from a good file only in what its name says. A table of such cases
 * feeds one parameterized test, and a separate test cuts a small file at every possible length.
 */
#include "DdsTestFiles.h"

#include "dds/DdsLayout.h"
#include "dds/DdsReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace layout = kst::dds::layout;

namespace {

// Holds a function instead of the bytes, so a file is built when its test runs and not while the
// static table is set up.
struct RefusedCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
};

// Seven levels are the full chain of a 64 x 64 image: 64, 32, 16, 8, 4, 2 and 1.
std::vector<uint8_t> chain64() { return blockFile(64, 64, 7, BlockFormat::BC1).bytes; }

// Works on its own copy, so the caller's bytes stay whole. The size must not exceed the current
// one, since resize would then append zeros instead of cutting.
std::vector<uint8_t> cutTo(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> patched(std::vector<uint8_t> bytes, size_t offset, uint32_t value)
{
    patchWord(bytes, offset, value);
    return bytes;
}

// Only the header sees the change. The data behind it is still the full chain of a 64 x 64 image,
// so a case like ZeroWidth is not short of data as well.
std::vector<uint8_t> withHeader(const std::function<void(DdsHeaderFields&)>& change)
{
    DdsHeaderFields header = blockHeaderFields(64, 64, 7, BlockFormat::BC1);
    change(header);
    return blockFile(header, 64, 64, 7, BlockFormat::BC1).bytes;
}

std::vector<uint8_t> withDx10(const std::function<void(DdsDx10Fields&)>& change)
{
    DdsHeaderFields header = dx10HeaderFields(64, 64, 7, BlockFormat::BC1, 71);
    change(*header.dx10);
    return blockFile(header, 64, 64, 7, BlockFormat::BC1).bytes;
}

// A header that promises 16384 x 16384 RGBA8 texels (1 GiB) with no data behind it.
std::vector<uint8_t> hugeHeaderOnly() { return writeDdsHeader(rgba8HeaderFields(16384, 16384, 15)); }

// Names become part of the test names, so they must be unique and made of letters, digits or
// underscores. Two cases sit on either side of the size limit: 16385 is one above it, while 16384
// x 16384 with 15 levels keeps to it and must be refused because its data is missing.
// CutInsideTheDx10Header leaves ten bytes of the twenty in that header.
const RefusedCase refusedCases[] = {
    {"NotDdsAtAll", [] { return std::vector<uint8_t>(200, 'x'); }},
    {"WrongMagic", [] { return patched(chain64(), 0, layout::fourCC('D', 'D', 'S', 'X')); }},
    {"CutInsideTheDx10Header", [] { return cutTo(withDx10([](DdsDx10Fields&) {}), layout::dataOffset + 10); }},
    {"ZeroWidth", [] { return withHeader([](DdsHeaderFields& h) { h.width = 0; }); }},
    {"ZeroHeight", [] { return withHeader([](DdsHeaderFields& h) { h.height = 0; }); }},
    {"HugeWidth", [] { return withHeader([](DdsHeaderFields& h) { h.width = 100000; }); }},
    {"HugeHeight", [] { return withHeader([](DdsHeaderFields& h) { h.height = 100000; }); }},
    {"JustOverTheLargestExtent", [] { return withHeader([](DdsHeaderFields& h) { h.width = 16385; }); }},
    {"LargestExtentWithoutItsData", hugeHeaderOnly},
    {"CubeMap", [] { return withHeader([](DdsHeaderFields& h) { h.caps2 = layout::caps2::cubeMap | 0xfc00; }); }},
    {"VolumeTexture", [] { return withHeader([](DdsHeaderFields& h) { h.caps2 = layout::caps2::volume; }); }},
    {"DepthAboveOne", [] { return withHeader([](DdsHeaderFields& h) { h.flags |= layout::flag::depth; h.depth = 4; }); }},
    {"UnknownFourCC", [] { return withHeader([](DdsHeaderFields& h) { h.fourCC = layout::fourCC('A', 'T', 'I', '2'); }); }},
    {"NoPixelFormatFlags", [] { return withHeader([](DdsHeaderFields& h) { h.pixelFlags = 0; }); }},
    {"Rgb12BitsPerTexel", [] { return withHeader([](DdsHeaderFields& h) { h.pixelFlags = layout::pixelFlag::rgb; h.rgbBitCount = 12; }); }},
    {"Dx10UnknownCode", [] { return withDx10([](DdsDx10Fields& d) { d.dxgiFormat = 98; }); }},
    {"Dx10UncompressedCode", [] { return withDx10([](DdsDx10Fields& d) { d.dxgiFormat = 28; }); }},
    {"Dx10Array", [] { return withDx10([](DdsDx10Fields& d) { d.arraySize = 6; }); }},
    {"Dx10ArrayOfNone", [] { return withDx10([](DdsDx10Fields& d) { d.arraySize = 0; }); }},
    {"Dx10Texture1D", [] { return withDx10([](DdsDx10Fields& d) { d.resourceDimension = 2; }); }},
    {"Dx10Texture3D", [] { return withDx10([](DdsDx10Fields& d) { d.resourceDimension = 4; }); }},
    {"Dx10Cube", [] { return withDx10([](DdsDx10Fields& d) { d.miscFlag = layout::dx10MiscTextureCube; }); }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

class RefusedDds : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDds, IsAnEmptyImage)
{
    const kst::dds::DdsImage image = kst::dds::parseDds(GetParam().make());
    EXPECT_TRUE(image.empty());
    // Both counts must agree with empty(), so that a caller looping over levels or layers does
    // nothing.
    EXPECT_EQ(image.levelCount(), 0u);
    EXPECT_EQ(image.layerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Dds, RefusedDds, testing::ValuesIn(refusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Covers the empty file and cuts inside the header, inside level 0 and inside the last level.
TEST(TruncatedDds, EveryPrefixOfAFileIsRefused)
{
    // The levels are 8, 4, 2 and 1 texels wide and take 4 + 1 + 1 + 1 blocks of 16 bytes, 112
    // bytes of data. The file is small enough to try each length.
    const std::vector<uint8_t> whole = blockFile(8, 8, 4, BlockFormat::BC3).bytes;
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_TRUE(kst::dds::parseDds(cutTo(whole, size)).empty()) << "prefix of " << size << " bytes";
    // The control: the uncut file does parse, so the refusals above come from the missing bytes.
    EXPECT_EQ(kst::dds::parseDds(whole).levelCount(), 4u);
}

} // namespace
