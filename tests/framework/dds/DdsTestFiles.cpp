/*
 * Builds DDS files in memory for the reader tests. A patterned image is turned into a mip chain,
 * each level is encoded as blocks or raw texels, and the results are appended to the written
 * header. The chain and the encoded levels are returned beside the file's bytes, so a test can
 * compare what was parsed with what went in. Header and data are passed separately and not checked
 * against each other, which lets a test make them disagree.
 */
#include "DdsTestFiles.h"

#include "dds/DdsLayout.h"

namespace {

// Levels follow the header from the largest down, without padding. The loop reads them from the
// new file because the parameter has been moved from by then.
DdsTestFile assemble(const DdsHeaderFields& header, std::vector<RgbaImage> chain,
                     std::vector<std::vector<uint8_t>> levelBytes)
{
    DdsTestFile file{writeDdsHeader(header), std::move(chain), std::move(levelBytes)};
    for (const std::vector<uint8_t>& level : file.levelBytes)
        file.bytes.insert(file.bytes.end(), level.begin(), level.end());
    return file;
}

std::vector<RgbaImage> chainOf(uint32_t width, uint32_t height, uint32_t levelCount)
{
    std::vector<RgbaImage> chain = buildMipChain(patternedImage(width, height));
    // Drops the levels past the count. The count must not exceed the chain's length, or resize
    // would append value-initialized images instead.
    chain.resize(levelCount);
    return chain;
}

} // namespace

RgbaImage patternedImage(uint32_t width, uint32_t height)
{
    RgbaImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* texel = &image.rgba[(size_t(y) * width + x) * 4];
            // The channels wrap at 256 on purpose of the casts: at x = 40, y = 0 red is 280 and is
            // stored as 24. Alpha wraps below zero too, in unsigned arithmetic, so x = 300, y = 0
            // gives 211.
            texel[0] = uint8_t(x * 7 + y * 3);
            texel[1] = uint8_t(x * y + 40);
            texel[2] = uint8_t((x ^ y) * 5);
            texel[3] = uint8_t(255 - x - y);
        }
    }
    return image;
}

DdsTestFile blockFile(const DdsHeaderFields& header, uint32_t width, uint32_t height, uint32_t levelCount,
                      BlockFormat format)
{
    std::vector<RgbaImage> chain = chainOf(width, height, levelCount);
    std::vector<std::vector<uint8_t>> levelBytes;
    for (const RgbaImage& level : chain)
        levelBytes.push_back(compressBlocks(level, format));
    // The chain is moved only here, after the loop has read every level from it.
    return assemble(header, std::move(chain), std::move(levelBytes));
}

DdsTestFile rgba8File(const DdsHeaderFields& header, uint32_t width, uint32_t height, uint32_t levelCount)
{
    std::vector<RgbaImage> chain = chainOf(width, height, levelCount);
    std::vector<std::vector<uint8_t>> levelBytes;
    for (const RgbaImage& level : chain)
        levelBytes.push_back(level.rgba);
    return assemble(header, std::move(chain), std::move(levelBytes));
}

DdsTestFile texelFile(const DdsHeaderFields& header, uint32_t width, uint32_t height, uint32_t levelCount,
                      uint32_t bytesPerTexel)
{
    std::vector<RgbaImage> chain = chainOf(width, height, levelCount);
    std::vector<std::vector<uint8_t>> levelBytes;
    for (const RgbaImage& level : chain) {
        std::vector<uint8_t> bytes(size_t(level.width) * level.height * bytesPerTexel);
        // The bytes are a plain run of the level's RGBA data, not converted texels: a 9 x 6 level
        // at one byte per texel takes the first 54 of its 216 bytes. The modulo starts over at the
        // front when a texel is wider than four bytes.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = level.rgba[i % level.rgba.size()];
        levelBytes.push_back(std::move(bytes));
    }
    return assemble(header, std::move(chain), std::move(levelBytes));
}

DdsHeaderFields luminance8HeaderFields(uint32_t width, uint32_t height, uint32_t levelCount)
{
    DdsHeaderFields header = rgba8HeaderFields(width, height, levelCount);
    // A row takes one byte per texel, so the pitch equals the width. The RGBA8 header supplies
    // every field that is not overwritten here.
    header.pitchOrLinearSize = width;
    header.pixelFlags = kst::dds::layout::pixelFlag::luminance;
    header.rgbBitCount = 8;
    header.redMask = 0xff;
    header.greenMask = header.blueMask = header.alphaMask = 0;
    return header;
}

DdsTestFile blockFile(uint32_t width, uint32_t height, uint32_t levelCount, BlockFormat format)
{
    return blockFile(blockHeaderFields(width, height, levelCount, format), width, height, levelCount, format);
}

DdsTestFile rgba8File(uint32_t width, uint32_t height, uint32_t levelCount)
{
    return rgba8File(rgba8HeaderFields(width, height, levelCount), width, height, levelCount);
}

// Writes the lowest byte first whatever the host's byte order, so 0x11223344 is stored as 44 33 22
// 11. The offset is not checked: four bytes must exist from there on.
void patchWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = uint8_t(value >> (8 * i));
}
