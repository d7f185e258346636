#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kst::dds {

// The little-endian 32-bit word at `offset`; the caller has checked that it lies inside the file.
inline uint32_t wordAt(const std::vector<uint8_t>& file, size_t offset)
{
    return uint32_t(file[offset]) | uint32_t(file[offset + 1]) << 8 | uint32_t(file[offset + 2]) << 16 |
           uint32_t(file[offset + 3]) << 24;
}

} // namespace kst::dds
