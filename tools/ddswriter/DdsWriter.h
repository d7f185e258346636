#pragma once
// Makes DDS files: a box-filtered mip chain, BC1/BC3 compression through stb_dxt, and the header.
// Output is deterministic, so generated assets can be compared byte for byte.
#include <cstdint>
#include <optional>
#include <vector>

struct RgbaImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
};

// The base image followed by each smaller level down to 1 x 1 (each level half the one before,
// rounded down, at least 1).
std::vector<RgbaImage> buildMipChain(const RgbaImage& base);

enum class BlockFormat { BC1, BC3 };

// BC1 ("DXT1", 8 bytes per 4 x 4 block) or BC3 ("DXT5", 16 bytes per block) DDS file holding every
// image of the chain as one mip level.
std::vector<uint8_t> encodeDds(const std::vector<RgbaImage>& chain, BlockFormat format);

// One level's blocks, row by row; edge blocks are padded by repeating the last row and column.
std::vector<uint8_t> compressBlocks(const RgbaImage& image, BlockFormat format);

// Every field of a DDS header, written as given (no checks), so tests can also build broken files.
struct DdsDx10Fields {
    uint32_t dxgiFormat = 0;
    uint32_t resourceDimension = 3; // 2D texture
    uint32_t miscFlag = 0;
    uint32_t arraySize = 1;
    uint32_t miscFlags2 = 0;
};

struct DdsHeaderFields {
    uint32_t flags = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint32_t pitchOrLinearSize = 0;
    uint32_t depth = 0;
    uint32_t mipMapCount = 0;
    uint32_t pixelFlags = 0;
    uint32_t fourCC = 0;
    uint32_t rgbBitCount = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;
    uint32_t caps = 0;
    uint32_t caps2 = 0;
    std::optional<DdsDx10Fields> dx10; // written after the header when present
};

// The header of a block-compressed file with the given chain; the FourCC is "DXT1" or "DXT5".
DdsHeaderFields blockHeaderFields(uint32_t width, uint32_t height, uint32_t levelCount, BlockFormat format);
// The same with the "DX10" FourCC and an extension header naming the given DXGI format (the block
// format only sets the linear size).
DdsHeaderFields dx10HeaderFields(uint32_t width, uint32_t height, uint32_t levelCount, BlockFormat format,
                                 uint32_t dxgiFormat);
// The header of an uncompressed 32-bit RGBA file (bytes R, G, B, A per texel).
DdsHeaderFields rgba8HeaderFields(uint32_t width, uint32_t height, uint32_t levelCount);

// The magic, the 124-byte header and, when present, the DX10 extension.
std::vector<uint8_t> writeDdsHeader(const DdsHeaderFields& fields);
// The given header followed by every image of the chain, compressed, as one mip level.
std::vector<uint8_t> encodeDds(const DdsHeaderFields& header, const std::vector<RgbaImage>& chain, BlockFormat format);
