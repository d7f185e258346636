#pragma once
// A small reader for DDS texture files: the container, its mip chain and the bytes of each level.
// Every file is untrusted: anything malformed yields an empty image, never an out-of-bounds read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kst::dds {

struct DdsLevel {
    uint32_t width = 0;
    uint32_t height = 0;
    size_t offset = 0; // into the file's bytes
    size_t size = 0;   // bytes of this level for one layer
};

class DdsImage {
public:
    DdsImage() = default;
    DdsImage(std::vector<uint8_t> bytes, uint32_t format, std::vector<DdsLevel> levels);

    bool empty() const { return levels_.empty(); }
    // Vulkan format number of the data (131-138 for BC1-BC3); other formats get their own number, or 0 where the
    // reader knows none.
    uint32_t format() const { return format_; }
    uint32_t levelCount() const { return static_cast<uint32_t>(levels_.size()); }
    uint32_t layerCount() const { return empty() ? 0 : 1; }
    const DdsLevel& level(uint32_t index) const { return levels_.at(index); }
    const uint8_t* levelData(uint32_t index) const { return bytes_.data() + levels_.at(index).offset; }

private:
    std::vector<uint8_t> bytes_;
    uint32_t format_ = 0;
    std::vector<DdsLevel> levels_;
};

// Parses a whole file held in memory.
DdsImage parseDds(std::vector<uint8_t> fileBytes);
// Reads and parses a file; a missing or unreadable file is an empty image.
DdsImage loadDds(const std::string& path);

} // namespace kst::dds
