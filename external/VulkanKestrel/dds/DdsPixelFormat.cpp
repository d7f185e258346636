#include "dds/DdsPixelFormat.h"

#include "dds/DdsBytes.h"
#include "dds/DdsLayout.h"

#include <algorithm>

namespace kst::dds {

namespace {

constexpr uint32_t vkBc1RgbaUnorm = 133;
constexpr uint32_t vkBc1RgbaSrgb = 134;
constexpr uint32_t vkBc2Unorm = 135;
constexpr uint32_t vkBc2Srgb = 136;
constexpr uint32_t vkBc3Unorm = 137;
constexpr uint32_t vkBc3Srgb = 138;
constexpr uint32_t vkR8G8B8A8Unorm = 37;
constexpr uint32_t vkB8G8R8A8Unorm = 44;

DdsPixelFormat block(uint32_t vulkanFormat, size_t dataOffset = layout::dataOffset)
{
    return {vulkanFormat, vulkanFormat <= vkBc1RgbaSrgb ? 8u : 16u, 0, dataOffset};
}

std::optional<DdsPixelFormat> fromDxgi(const std::vector<uint8_t>& file)
{
    if (file.size() < layout::dx10DataOffset)
        return std::nullopt;
    if (wordAt(file, layout::offset::resourceDimension) != layout::dx10ResourceTexture2D ||
        wordAt(file, layout::offset::arraySize) != 1 ||
        (wordAt(file, layout::offset::miscFlag) & layout::dx10MiscTextureCube))
        return std::nullopt;
    switch (wordAt(file, layout::offset::dxgiFormat)) {
    case 71: return block(vkBc1RgbaUnorm, layout::dx10DataOffset);
    case 72: return block(vkBc1RgbaSrgb, layout::dx10DataOffset);
    case 74: return block(vkBc2Unorm, layout::dx10DataOffset);
    case 75: return block(vkBc2Srgb, layout::dx10DataOffset);
    case 77: return block(vkBc3Unorm, layout::dx10DataOffset);
    case 78: return block(vkBc3Srgb, layout::dx10DataOffset);
    default: return std::nullopt;
    }
}

std::optional<DdsPixelFormat> fromFourCC(const std::vector<uint8_t>& file)
{
    using layout::fourCC;
    const uint32_t code = wordAt(file, layout::offset::pixelFormatFourCC);
    if (code == fourCC('D', 'X', 'T', '1'))
        return block(vkBc1RgbaUnorm);
    // DXT2 and DXT4 only differ from DXT3 and DXT5 in claiming premultiplied alpha.
    if (code == fourCC('D', 'X', 'T', '2') || code == fourCC('D', 'X', 'T', '3'))
        return block(vkBc2Unorm);
    if (code == fourCC('D', 'X', 'T', '4') || code == fourCC('D', 'X', 'T', '5'))
        return block(vkBc3Unorm);
    if (code == fourCC('D', 'X', '1', '0'))
        return fromDxgi(file);
    return std::nullopt;
}

std::optional<DdsPixelFormat> fromMasks(const std::vector<uint8_t>& file)
{
    const uint32_t bits = wordAt(file, layout::offset::rgbBitCount);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    DdsPixelFormat format{0, 0, bits / 8, layout::dataOffset};
    if (bits == 32 && wordAt(file, layout::offset::greenMask) == 0x0000ff00) {
        const uint32_t red = wordAt(file, layout::offset::redMask);
        const uint32_t blue = wordAt(file, layout::offset::blueMask);
        if (red == 0x000000ff && blue == 0x00ff0000)
            format.vulkanFormat = vkR8G8B8A8Unorm;
        else if (red == 0x00ff0000 && blue == 0x000000ff)
            format.vulkanFormat = vkB8G8R8A8Unorm;
    }
    return format;
}

} // namespace

uint64_t DdsPixelFormat::levelSize(uint32_t width, uint32_t height) const
{
    if (blockBytes == 0)
        return uint64_t(width) * height * texelBytes;
    const uint64_t blocksWide = std::max(1u, (width + 3) / 4);
    const uint64_t blocksHigh = std::max(1u, (height + 3) / 4);
    return blocksWide * blocksHigh * blockBytes;
}

std::optional<DdsPixelFormat> identifyPixelFormat(const std::vector<uint8_t>& file)
{
    const uint32_t flags = wordAt(file, layout::offset::pixelFormatFlags);
    if (flags & layout::pixelFlag::fourCC)
        return fromFourCC(file);
    if (flags & layout::pixelFlag::rgb)
        return fromMasks(file);
    return std::nullopt;
}

} // namespace kst::dds
