#pragma once
// Byte layout of a DDS file: the magic, the 124-byte header with its pixel format, and the optional
// DX10 extension. Offsets count from the start of the file; all fields are little-endian 32-bit words.
#include <cstddef>
#include <cstdint>

namespace kst::dds::layout {

constexpr uint32_t fourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

constexpr uint32_t magic = fourCC('D', 'D', 'S', ' ');
constexpr size_t headerSize = 124;     // the value of the header's own size field
constexpr size_t pixelFormatSize = 32; // the value of the pixel format's own size field
constexpr size_t dataOffset = 4 + headerSize;
constexpr size_t dx10HeaderSize = 20;
constexpr size_t dx10DataOffset = dataOffset + dx10HeaderSize;

namespace offset {
constexpr size_t size = 4;
constexpr size_t flags = 8;
constexpr size_t height = 12;
constexpr size_t width = 16;
constexpr size_t pitchOrLinearSize = 20;
constexpr size_t depth = 24;
constexpr size_t mipMapCount = 28;
constexpr size_t pixelFormatSize = 76;
constexpr size_t pixelFormatFlags = 80;
constexpr size_t pixelFormatFourCC = 84;
constexpr size_t rgbBitCount = 88;
constexpr size_t redMask = 92;
constexpr size_t greenMask = 96;
constexpr size_t blueMask = 100;
constexpr size_t alphaMask = 104;
constexpr size_t caps = 108;
constexpr size_t caps2 = 112;
constexpr size_t dxgiFormat = 128;
constexpr size_t resourceDimension = 132;
constexpr size_t miscFlag = 136;
constexpr size_t arraySize = 140;
constexpr size_t miscFlags2 = 144;
} // namespace offset

namespace flag {
constexpr uint32_t caps = 0x1;
constexpr uint32_t height = 0x2;
constexpr uint32_t width = 0x4;
constexpr uint32_t pitch = 0x8;
constexpr uint32_t pixelFormat = 0x1000;
constexpr uint32_t mipMapCount = 0x20000;
constexpr uint32_t linearSize = 0x80000;
constexpr uint32_t depth = 0x800000;
} // namespace flag

namespace pixelFlag {
constexpr uint32_t alphaPixels = 0x1;
constexpr uint32_t alpha = 0x2; // alpha only
constexpr uint32_t fourCC = 0x4;
constexpr uint32_t rgb = 0x40;
constexpr uint32_t yuv = 0x200;
constexpr uint32_t luminance = 0x20000;
constexpr uint32_t bumpDuDv = 0x80000;
} // namespace pixelFlag

namespace caps {
constexpr uint32_t complex = 0x8;
constexpr uint32_t texture = 0x1000;
constexpr uint32_t mipMap = 0x400000;
} // namespace caps

namespace caps2 {
constexpr uint32_t cubeMap = 0x200;
constexpr uint32_t cubeMapFaces = 0xfc00; // one bit per face present
constexpr uint32_t volume = 0x200000;
} // namespace caps2

constexpr uint32_t dx10ResourceTexture2D = 3;
constexpr uint32_t dx10MiscTextureCube = 0x4;

} // namespace kst::dds::layout
