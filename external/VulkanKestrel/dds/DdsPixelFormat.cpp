/*
 * Turns the pixel-format words of a DDS header into a Vulkan format number, the bytes per block or
 * texel and the offset of level 0. identifyPixelFormat picks a route by the header's flags: a
 * FourCC leads to the legacy table or, for "DX10", to the DXGI table in the extension header, and
 * other layouts are judged by bit count and masks. Each route ends in an empty optional or a
 * filled DdsPixelFormat, whose levelSize then tells how far apart the levels lie. Header words are
 * read without bounds checks, so the caller must first make sure that 128 bytes are present.
 */
#include "dds/DdsPixelFormat.h"

#include "dds/DdsBytes.h"
#include "dds/DdsLayout.h"

#include <vulkan/vulkan_core.h>

#include <algorithm>
#include <iterator>

namespace kst::dds {

namespace {

// How a format stores its texels: in 4 x 4 blocks of `bytes`, or `bytes` per texel.
enum class Storage { Blocks, Texels };

// One row of the tables below. `bytes` counts a whole block or a single texel depending on
// `storage`, so the two must be edited together.
struct KnownFormat {
    uint32_t code; // DXGI format or legacy FourCC
    uint32_t vulkanFormat;
    Storage storage;
    uint32_t bytes;
};

// Fills one of blockBytes and texelBytes and leaves the other 0, because levelSize tells the two
// kinds apart by blockBytes == 0. DXGI code 71 gives 8 and 0, code 28 gives 0 and 4.
DdsPixelFormat formatOf(const KnownFormat& known, size_t dataOffset)
{
    const bool blocks = known.storage == Storage::Blocks;
    return {known.vulkanFormat, blocks ? known.bytes : 0, blocks ? 0 : known.bytes, dataOffset};
}

// Linear search in which the first matching row wins, so row order matters only for duplicate
// codes. The two tables number formats differently: 36 is R16G16_UINT as a DXGI code but
// R16G16B16A16_UNORM as a FourCC, so `table` must fit the field that `code` came from.
std::optional<DdsPixelFormat> lookUp(const KnownFormat* table, size_t count, uint32_t code, size_t dataOffset)
{
    const KnownFormat* end = table + count;
    const KnownFormat* known =
        std::find_if(table, end, [code](const KnownFormat& entry) { return entry.code == code; });
    if (known == end)
        return std::nullopt;
    return formatOf(*known, dataOffset);
}

// The DXGI formats the reader knows: BC1-BC3, which the framework accepts, and others whose level sizes are
// known, so that a well-formed file of them is refused for its format rather than taken for a broken file.
// Typeless and packed-pair formats are unknown.
constexpr KnownFormat dxgiFormats[] = {
    {2, VK_FORMAT_R32G32B32A32_SFLOAT, Storage::Texels, 16},
    {3, VK_FORMAT_R32G32B32A32_UINT, Storage::Texels, 16},
    {4, VK_FORMAT_R32G32B32A32_SINT, Storage::Texels, 16},
    {6, VK_FORMAT_R32G32B32_SFLOAT, Storage::Texels, 12},
    {7, VK_FORMAT_R32G32B32_UINT, Storage::Texels, 12},
    {8, VK_FORMAT_R32G32B32_SINT, Storage::Texels, 12},
    {10, VK_FORMAT_R16G16B16A16_SFLOAT, Storage::Texels, 8},
    {11, VK_FORMAT_R16G16B16A16_UNORM, Storage::Texels, 8},
    {12, VK_FORMAT_R16G16B16A16_UINT, Storage::Texels, 8},
    {13, VK_FORMAT_R16G16B16A16_SNORM, Storage::Texels, 8},
    {14, VK_FORMAT_R16G16B16A16_SINT, Storage::Texels, 8},
    {16, VK_FORMAT_R32G32_SFLOAT, Storage::Texels, 8},
    {17, VK_FORMAT_R32G32_UINT, Storage::Texels, 8},
    {18, VK_FORMAT_R32G32_SINT, Storage::Texels, 8},
    {24, VK_FORMAT_A2B10G10R10_UNORM_PACK32, Storage::Texels, 4},
    {25, VK_FORMAT_A2B10G10R10_UINT_PACK32, Storage::Texels, 4},
    {26, VK_FORMAT_B10G11R11_UFLOAT_PACK32, Storage::Texels, 4},
    {28, VK_FORMAT_R8G8B8A8_UNORM, Storage::Texels, 4},
    {29, VK_FORMAT_R8G8B8A8_SRGB, Storage::Texels, 4},
    {30, VK_FORMAT_R8G8B8A8_UINT, Storage::Texels, 4},
    {31, VK_FORMAT_R8G8B8A8_SNORM, Storage::Texels, 4},
    {32, VK_FORMAT_R8G8B8A8_SINT, Storage::Texels, 4},
    {34, VK_FORMAT_R16G16_SFLOAT, Storage::Texels, 4},
    {35, VK_FORMAT_R16G16_UNORM, Storage::Texels, 4},
    {36, VK_FORMAT_R16G16_UINT, Storage::Texels, 4},
    {37, VK_FORMAT_R16G16_SNORM, Storage::Texels, 4},
    {38, VK_FORMAT_R16G16_SINT, Storage::Texels, 4},
    {40, VK_FORMAT_D32_SFLOAT, Storage::Texels, 4},
    {41, VK_FORMAT_R32_SFLOAT, Storage::Texels, 4},
    {42, VK_FORMAT_R32_UINT, Storage::Texels, 4},
    {43, VK_FORMAT_R32_SINT, Storage::Texels, 4},
    {45, VK_FORMAT_D24_UNORM_S8_UINT, Storage::Texels, 4},
    {49, VK_FORMAT_R8G8_UNORM, Storage::Texels, 2},
    {50, VK_FORMAT_R8G8_UINT, Storage::Texels, 2},
    {51, VK_FORMAT_R8G8_SNORM, Storage::Texels, 2},
    {52, VK_FORMAT_R8G8_SINT, Storage::Texels, 2},
    {54, VK_FORMAT_R16_SFLOAT, Storage::Texels, 2},
    {55, VK_FORMAT_D16_UNORM, Storage::Texels, 2},
    {56, VK_FORMAT_R16_UNORM, Storage::Texels, 2},
    {57, VK_FORMAT_R16_UINT, Storage::Texels, 2},
    {58, VK_FORMAT_R16_SNORM, Storage::Texels, 2},
    {59, VK_FORMAT_R16_SINT, Storage::Texels, 2},
    {61, VK_FORMAT_R8_UNORM, Storage::Texels, 1},
    {62, VK_FORMAT_R8_UINT, Storage::Texels, 1},
    {63, VK_FORMAT_R8_SNORM, Storage::Texels, 1},
    {64, VK_FORMAT_R8_SINT, Storage::Texels, 1},
    {65, VK_FORMAT_UNDEFINED, Storage::Texels, 1},
    {67, VK_FORMAT_E5B9G9R9_UFLOAT_PACK32, Storage::Texels, 4},
    {71, VK_FORMAT_BC1_RGBA_UNORM_BLOCK, Storage::Blocks, 8},
    {72, VK_FORMAT_BC1_RGBA_SRGB_BLOCK, Storage::Blocks, 8},
    {74, VK_FORMAT_BC2_UNORM_BLOCK, Storage::Blocks, 16},
    {75, VK_FORMAT_BC2_SRGB_BLOCK, Storage::Blocks, 16},
    {77, VK_FORMAT_BC3_UNORM_BLOCK, Storage::Blocks, 16},
    {78, VK_FORMAT_BC3_SRGB_BLOCK, Storage::Blocks, 16},
    {80, VK_FORMAT_BC4_UNORM_BLOCK, Storage::Blocks, 8},
    {81, VK_FORMAT_BC4_SNORM_BLOCK, Storage::Blocks, 8},
    {83, VK_FORMAT_BC5_UNORM_BLOCK, Storage::Blocks, 16},
    {84, VK_FORMAT_BC5_SNORM_BLOCK, Storage::Blocks, 16},
    {85, VK_FORMAT_R5G6B5_UNORM_PACK16, Storage::Texels, 2},
    {86, VK_FORMAT_A1R5G5B5_UNORM_PACK16, Storage::Texels, 2},
    {87, VK_FORMAT_B8G8R8A8_UNORM, Storage::Texels, 4},
    {88, VK_FORMAT_B8G8R8A8_UNORM, Storage::Texels, 4},
    {91, VK_FORMAT_B8G8R8A8_SRGB, Storage::Texels, 4},
    {93, VK_FORMAT_B8G8R8A8_SRGB, Storage::Texels, 4},
    {95, VK_FORMAT_BC6H_UFLOAT_BLOCK, Storage::Blocks, 16},
    {96, VK_FORMAT_BC6H_SFLOAT_BLOCK, Storage::Blocks, 16},
    {98, VK_FORMAT_BC7_UNORM_BLOCK, Storage::Blocks, 16},
    {99, VK_FORMAT_BC7_SRGB_BLOCK, Storage::Blocks, 16},
};

using layout::fourCC;

// DXT2 and DXT4 only differ from DXT3 and DXT5 in claiming premultiplied alpha. Small numbers are the legacy
// Direct3D format numbers that some writers put in the FourCC field.
constexpr KnownFormat fourCCFormats[] = {
    {fourCC('D', 'X', 'T', '1'), VK_FORMAT_BC1_RGBA_UNORM_BLOCK, Storage::Blocks, 8},
    {fourCC('D', 'X', 'T', '2'), VK_FORMAT_BC2_UNORM_BLOCK, Storage::Blocks, 16},
    {fourCC('D', 'X', 'T', '3'), VK_FORMAT_BC2_UNORM_BLOCK, Storage::Blocks, 16},
    {fourCC('D', 'X', 'T', '4'), VK_FORMAT_BC3_UNORM_BLOCK, Storage::Blocks, 16},
    {fourCC('D', 'X', 'T', '5'), VK_FORMAT_BC3_UNORM_BLOCK, Storage::Blocks, 16},
    {fourCC('A', 'T', 'I', '1'), VK_FORMAT_BC4_UNORM_BLOCK, Storage::Blocks, 8},
    {fourCC('B', 'C', '4', 'U'), VK_FORMAT_BC4_UNORM_BLOCK, Storage::Blocks, 8},
    {fourCC('B', 'C', '4', 'S'), VK_FORMAT_BC4_SNORM_BLOCK, Storage::Blocks, 8},
    {fourCC('A', 'T', 'I', '2'), VK_FORMAT_BC5_UNORM_BLOCK, Storage::Blocks, 16},
    {fourCC('B', 'C', '5', 'U'), VK_FORMAT_BC5_UNORM_BLOCK, Storage::Blocks, 16},
    {fourCC('B', 'C', '5', 'S'), VK_FORMAT_BC5_SNORM_BLOCK, Storage::Blocks, 16},
    {36, VK_FORMAT_R16G16B16A16_UNORM, Storage::Texels, 8}, // A16B16G16R16
    {110, VK_FORMAT_R16G16B16A16_SNORM, Storage::Texels, 8}, // Q16W16V16U16
    {111, VK_FORMAT_R16_SFLOAT, Storage::Texels, 2}, // R16F
    {112, VK_FORMAT_R16G16_SFLOAT, Storage::Texels, 4}, // G16R16F
    {113, VK_FORMAT_R16G16B16A16_SFLOAT, Storage::Texels, 8}, // A16B16G16R16F
    {114, VK_FORMAT_R32_SFLOAT, Storage::Texels, 4}, // R32F
    {115, VK_FORMAT_R32G32_SFLOAT, Storage::Texels, 8}, // G32R32F
    {116, VK_FORMAT_R32G32B32A32_SFLOAT, Storage::Texels, 16}, // A32B32G32R32F
};

std::optional<DdsPixelFormat> fromDxgi(const std::vector<uint8_t>& file)
{
    // The extension fills bytes 128 to 147, beyond the part the caller vouches for, so its
    // presence is tested before any of its words is read.
    if (file.size() < layout::dx10DataOffset)
        return std::nullopt;
    // The array size must be exactly 1, which refuses 0 as well. Cube maps need their own test,
    // since a single cube has array size 1 yet holds six faces.
    if (wordAt(file, layout::offset::resourceDimension) != layout::dx10ResourceTexture2D ||
        wordAt(file, layout::offset::arraySize) != 1 ||
        (wordAt(file, layout::offset::miscFlag) & layout::dx10MiscTextureCube))
        return std::nullopt;
    // A row may carry VK_FORMAT_UNDEFINED, as code 65 does. That still counts as found, because
    // its level sizes are known; an empty result means the code has no row.
    return lookUp(dxgiFormats, std::size(dxgiFormats), wordAt(file, layout::offset::dxgiFormat),
                  layout::dx10DataOffset);
}

std::optional<DdsPixelFormat> fromFourCC(const std::vector<uint8_t>& file)
{
    const uint32_t code = wordAt(file, layout::offset::pixelFormatFourCC);
    // "DX10" names no format but announces the extension header, so it is handled before the table
    // lookup. It also moves level 0 from byte 128 to byte 148.
    if (code == fourCC('D', 'X', '1', '0'))
        return fromDxgi(file);
    return lookUp(fourCCFormats, std::size(fourCCFormats), code, layout::dataOffset);
}

// Uncompressed texels described by bit masks: RGB(A), luminance, alpha only, YUV or bump-map data.
std::optional<DdsPixelFormat> fromMasks(const std::vector<uint8_t>& file)
{
    const uint32_t bits = wordAt(file, layout::offset::rgbBitCount);
    // Texels must fill whole bytes for the division below: 24 bits become 3 bytes per texel, while
    // 0 or 12 bits are refused.
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    // The Vulkan format starts as 0 and stays so unless the masks match below; the result then
    // still serves for computing level sizes.
    DdsPixelFormat format{0, 0, bits / 8, layout::dataOffset};
    const bool rgb = wordAt(file, layout::offset::pixelFormatFlags) & layout::pixelFlag::rgb;
    // Masks apply to the texel read as a little-endian word, so the lowest mask names the first
    // byte in memory: red 0x000000ff means the order R, G, B, A, and blue 0x000000ff means B, G,
    // R, A. The alpha mask plays no part in the choice.
    if (rgb && bits == 32 && wordAt(file, layout::offset::greenMask) == 0x0000ff00) {
        const uint32_t red = wordAt(file, layout::offset::redMask);
        const uint32_t blue = wordAt(file, layout::offset::blueMask);
        if (red == 0x000000ff && blue == 0x00ff0000)
            format.vulkanFormat = VK_FORMAT_R8G8B8A8_UNORM;
        else if (red == 0x00ff0000 && blue == 0x000000ff)
            format.vulkanFormat = VK_FORMAT_B8G8R8A8_UNORM;
    }
    return format;
}

} // namespace

// Bytes of one level of one layer, without any row padding.
uint64_t DdsPixelFormat::levelSize(uint32_t width, uint32_t height) const
{
    // Widening the first factor makes the whole product 64-bit. A 16384 x 16384 level with 16
    // bytes per texel takes 2^32 bytes, one more than 32 bits can hold.
    if (blockBytes == 0)
        return uint64_t(width) * height * texelBytes;
    // Partly covered blocks are stored whole, hence the rounding up: a 10 x 6 level of BC1 has 3 x
    // 2 blocks and takes 48 bytes, and a 1 x 1 level still takes a full block. The additions are
    // 32-bit, so extents must stay well below 2^32.
    const uint64_t blocksWide = std::max(1u, (width + 3) / 4);
    const uint64_t blocksHigh = std::max(1u, (height + 3) / 4);
    return blocksWide * blocksHigh * blockBytes;
}

std::optional<DdsPixelFormat> identifyPixelFormat(const std::vector<uint8_t>& file)
{
    const uint32_t flags = wordAt(file, layout::offset::pixelFormatFlags);
    namespace pixel = layout::pixelFlag;
    // The FourCC flag wins when mask flags are set too; the masks are then never looked at.
    if (flags & pixel::fourCC)
        return fromFourCC(file);
    // alphaPixels is left out on purpose of the test: by itself it only says that alpha
    // accompanies other channels, and describes no layout.
    if (flags & (pixel::rgb | pixel::luminance | pixel::alpha | pixel::yuv | pixel::bumpDuDv))
        return fromMasks(file);
    return std::nullopt;
}

} // namespace kst::dds
