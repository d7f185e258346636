/*
 * Loads a DDS file and cuts it into mip levels. loadDds hands the file's bytes to parseDds, which
 * checks the header, asks identifyPixelFormat for the layout and walks the levels from largest to
 * smallest. Any failure returns a default DdsImage, which callers recognise by empty().
 */
#include "dds/DdsReader.h"

#include "dds/DdsBytes.h"
#include "dds/DdsLayout.h"
#include "dds/DdsPixelFormat.h"
#include "files/RegularFile.h"

#include <algorithm>
#include <optional>

namespace kst::dds {

namespace {

constexpr uint32_t maxExtent = 16384;

// Counts halvings of the longer side down to 1: 256 x 64 gives 9 levels, and maxExtent gives 15.
uint32_t fullChainLength(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t largest = std::max(width, height); largest > 1; largest /= 2)
        ++levels;
    return levels;
}

// The depth word counts only when its flag is set, and a depth of 1 still passes as 2D.
bool isSingle2DImage(const std::vector<uint8_t>& file)
{
    const uint32_t flags = wordAt(file, layout::offset::flags);
    const uint32_t caps2 = wordAt(file, layout::offset::caps2);
    const bool volume = (caps2 & layout::caps2::volume) ||
                        ((flags & layout::flag::depth) && wordAt(file, layout::offset::depth) > 1);
    return !volume && !(caps2 & (layout::caps2::cubeMap | layout::caps2::cubeMapFaces));
}

uint32_t declaredLevelCount(const std::vector<uint8_t>& file)
{
    const uint32_t count = wordAt(file, layout::offset::mipMapCount);
    return (wordAt(file, layout::offset::flags) & layout::flag::mipMapCount) && count > 0 ? count : 1;
}

} // namespace

// Level offsets are taken on trust here; parseDds has checked them against the same bytes.
DdsImage::DdsImage(std::vector<uint8_t> bytes, uint32_t format, std::vector<DdsLevel> levels)
    : bytes_(std::move(bytes)), format_(format), levels_(std::move(levels))
{
}

DdsImage parseDds(std::vector<uint8_t> file)
{
    // The size test must come first, since wordAt does no bounds check.
    if (file.size() < layout::dataOffset || wordAt(file, 0) != layout::magic || !isSingle2DImage(file))
        return {};
    const uint32_t width = wordAt(file, layout::offset::width);
    const uint32_t height = wordAt(file, layout::offset::height);
    if (width == 0 || height == 0 || width > maxExtent || height > maxExtent)
        return {};
    const std::optional<DdsPixelFormat> format = identifyPixelFormat(file);
    if (!format)
        return {};

    uint64_t offset = format->dataOffset;
    // A 4 x 4 file claiming 10 levels is cut to 3.
    const uint32_t levelCount = std::min(declaredLevelCount(file), fullChainLength(width, height));
    std::vector<DdsLevel> levels;
    for (uint32_t i = 0; i < levelCount; ++i) {
        DdsLevel level;
        level.width = std::max(1u, width >> i);
        level.height = std::max(1u, height >> i);
        const uint64_t size = format->levelSize(level.width, level.height);
        // The subtraction cannot wrap: the offset starts within the file and each accepted level
        // keeps it there.
        if (size > file.size() - offset)
            return {};
        level.offset = size_t(offset);
        level.size = size_t(size);
        levels.push_back(level);
        offset += size;
    }
    return DdsImage(std::move(file), format->vulkanFormat, std::move(levels));
}

DdsImage loadDds(const std::string& path)
{
    std::optional<std::vector<uint8_t>> bytes = kst::files::readRegularFile(path);
    return bytes ? parseDds(std::move(*bytes)) : DdsImage{};
}

} // namespace kst::dds
