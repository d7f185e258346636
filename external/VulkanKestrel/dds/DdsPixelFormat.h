#pragma once
// Which texel format a DDS header describes, and how many bytes a level of it takes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kst::dds {

struct DdsPixelFormat {
    uint32_t vulkanFormat = 0; // 0 (undefined) for a layout without a Vulkan name here
    uint32_t blockBytes = 0;   // per 4 x 4 block; 0 for an uncompressed format
    uint32_t texelBytes = 0;   // per texel of an uncompressed format
    size_t dataOffset = 0;     // where level 0 begins: after the header, or after the DX10 extension

    uint64_t levelSize(uint32_t width, uint32_t height) const;
};

// Reads the pixel format from a file whose magic and 124-byte header are present; nothing for a
// format the reader does not know (an unknown FourCC or DXGI code, texels without a known bit count), or a
// DX10 file that is not one 2D image.
std::optional<DdsPixelFormat> identifyPixelFormat(const std::vector<uint8_t>& file);

} // namespace kst::dds
