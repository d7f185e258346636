/*
 * Builds DDS files in two steps: a struct is filled with the header fields for the wanted pixel
 * format, then turned into bytes at fixed offsets. The fields common to all formats are set first,
 * and the format-specific functions add their flags and pixel description on top. The encoders
 * append the compressed levels after the header in the order of the chain. Nothing compares header
 * and data, so a caller who passes its own header must keep size, level count and format in step.
 */
#include "DdsWriter.h"

#include "dds/DdsLayout.h"

#include <algorithm>

namespace layout = kst::dds::layout;

namespace {

uint32_t blockBytes(BlockFormat format) { return format == BlockFormat::BC1 ? 8 : 16; }

uint32_t levelZeroBlockBytes(uint32_t width, uint32_t height, BlockFormat format)
{
    // Partial blocks count as whole ones: 5 x 5 in BC3 is 2 * 2 * 16 = 64 bytes.
    return std::max(1u, (width + 3) / 4) * std::max(1u, (height + 3) / 4) * blockBytes(format);
}

DdsHeaderFields commonFields(uint32_t width, uint32_t height, uint32_t levelCount)
{
    DdsHeaderFields fields;
    fields.flags = layout::flag::caps | layout::flag::height | layout::flag::width | layout::flag::pixelFormat;
    fields.width = width;
    fields.height = height;
    fields.caps = layout::caps::texture;
    // A file with one level gets neither the mip flags nor a count; the field stays 0 rather than
    // 1.
    if (levelCount > 1) {
        fields.flags |= layout::flag::mipMapCount;
        fields.mipMapCount = levelCount;
        fields.caps |= layout::caps::complex | layout::caps::mipMap;
    }
    return fields;
}

void put(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    // Shifting the value out lowest byte first gives little-endian output on every host: 0x401008
    // becomes 08 10 40 00. `bytes` must already reach four bytes past the offset.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = uint8_t(value >> (8 * i));
}

} // namespace

DdsHeaderFields blockHeaderFields(uint32_t width, uint32_t height, uint32_t levelCount, BlockFormat format)
{
    DdsHeaderFields fields = commonFields(width, height, levelCount);
    fields.flags |= layout::flag::linearSize;
    fields.pitchOrLinearSize = levelZeroBlockBytes(width, height, format);
    fields.pixelFlags = layout::pixelFlag::fourCC;
    fields.fourCC = layout::fourCC('D', 'X', 'T', format == BlockFormat::BC1 ? '1' : '5');
    return fields;
}

DdsHeaderFields dx10HeaderFields(uint32_t width, uint32_t height, uint32_t levelCount, BlockFormat format,
                                 uint32_t dxgiFormat)
{
    // Starts from the block header to keep its linear size. The FourCC set there must then be
    // replaced, because "DX10" is what announces the extension to a reader.
    DdsHeaderFields fields = blockHeaderFields(width, height, levelCount, format);
    fields.fourCC = layout::fourCC('D', 'X', '1', '0');
    fields.dx10 = DdsDx10Fields{};
    fields.dx10->dxgiFormat = dxgiFormat;
    return fields;
}

DdsHeaderFields rgba8HeaderFields(uint32_t width, uint32_t height, uint32_t levelCount)
{
    DdsHeaderFields fields = commonFields(width, height, levelCount);
    fields.flags |= layout::flag::pitch;
    fields.pitchOrLinearSize = width * 4;
    fields.pixelFlags = layout::pixelFlag::rgb | layout::pixelFlag::alphaPixels;
    fields.rgbBitCount = 32;
    // The masks apply to a little-endian 32-bit word, so the lowest byte, red, comes first in the
    // file.
    fields.redMask = 0x000000ff;
    fields.greenMask = 0x0000ff00;
    fields.blueMask = 0x00ff0000;
    fields.alphaMask = 0xff000000;
    return fields;
}

std::vector<uint8_t> writeDdsHeader(const DdsHeaderFields& fields)
{
    // Zero-filled, so the header bytes that are not put below read as 0. The extension lengthens
    // the header and so moves the start of the pixel data.
    std::vector<uint8_t> bytes(fields.dx10 ? layout::dx10DataOffset : layout::dataOffset, 0);
    put(bytes, 0, layout::magic);
    put(bytes, layout::offset::size, layout::headerSize);
    put(bytes, layout::offset::flags, fields.flags);
    put(bytes, layout::offset::height, fields.height);
    put(bytes, layout::offset::width, fields.width);
    put(bytes, layout::offset::pitchOrLinearSize, fields.pitchOrLinearSize);
    put(bytes, layout::offset::depth, fields.depth);
    put(bytes, layout::offset::mipMapCount, fields.mipMapCount);
    put(bytes, layout::offset::pixelFormatSize, layout::pixelFormatSize);
    put(bytes, layout::offset::pixelFormatFlags, fields.pixelFlags);
    put(bytes, layout::offset::pixelFormatFourCC, fields.fourCC);
    put(bytes, layout::offset::rgbBitCount, fields.rgbBitCount);
    put(bytes, layout::offset::redMask, fields.redMask);
    put(bytes, layout::offset::greenMask, fields.greenMask);
    put(bytes, layout::offset::blueMask, fields.blueMask);
    put(bytes, layout::offset::alphaMask, fields.alphaMask);
    put(bytes, layout::offset::caps, fields.caps);
    put(bytes, layout::offset::caps2, fields.caps2);
    if (fields.dx10) {
        put(bytes, layout::offset::dxgiFormat, fields.dx10->dxgiFormat);
        put(bytes, layout::offset::resourceDimension, fields.dx10->resourceDimension);
        put(bytes, layout::offset::miscFlag, fields.dx10->miscFlag);
        put(bytes, layout::offset::arraySize, fields.dx10->arraySize);
        put(bytes, layout::offset::miscFlags2, fields.dx10->miscFlags2);
    }
    return bytes;
}

std::vector<uint8_t> encodeDds(const DdsHeaderFields& header, const std::vector<RgbaImage>& chain, BlockFormat format)
{
    std::vector<uint8_t> file = writeDdsHeader(header);
    for (const RgbaImage& level : chain) {
        // The levels are packed without gaps, so a reader finds each one by adding up the sizes of
        // those before it.
        const std::vector<uint8_t> blocks = compressBlocks(level, format);
        file.insert(file.end(), blocks.begin(), blocks.end());
    }
    return file;
}

std::vector<uint8_t> encodeDds(const std::vector<RgbaImage>& chain, BlockFormat format)
{
    // The chain must not be empty: its first image gives the header its size.
    const RgbaImage& base = chain.front();
    return encodeDds(blockHeaderFields(base.width, base.height, uint32_t(chain.size()), format), chain, format);
}
