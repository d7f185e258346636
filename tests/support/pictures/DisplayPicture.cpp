/*
 * Turns a picture file into packed 8-bit RGB. readPicture loads the whole file and tries its start
 * as an xwd header: if that passes, decodeXwd alone decides the result, and otherwise the bytes go
 * to stb_image. decodeXwd checks the header's sizes against the bytes at hand before it touches a
 * pixel.
 */
#include "DisplayPicture.h"

#include <array>
#include <fstream>

#include <stb_image.h>

namespace {

// The fixed part of an xwd header: 25 big-endian 32-bit fields, then the window's name.
enum XwdField {
    headerSize,
    fileVersion,
    pixmapFormat,
    pixmapDepth,
    pixmapWidth,
    pixmapHeight,
    xOffset,
    byteOrder,
    bitmapUnit,
    bitmapBitOrder,
    bitmapPad,
    bitsPerPixel,
    bytesPerLine,
    visualClass,
    redMask,
    greenMask,
    blueMask,
    bitsPerRgb,
    colormapEntries,
    colorCount,
    xwdFieldCount = 25
};
constexpr uint32_t xwdVersion = 7;
constexpr uint32_t zPixmap = 2;
constexpr uint32_t trueColor = 4;
constexpr uint32_t directColor = 5;
constexpr size_t xwdColorSize = 12;
constexpr uint32_t largestSide = 16384;

using XwdHeader = std::array<uint32_t, xwdFieldCount>;

std::vector<uint8_t> fileBytes(const std::string& path)
{
    // Opening at the end makes tellg give the file's size, for which the buffer is made before the
    // read starts over from the front.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return {};
    std::vector<uint8_t> bytes(size_t(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return file ? bytes : std::vector<uint8_t>{};
}

std::optional<XwdHeader> xwdHeaderOf(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < xwdFieldCount * 4)
        return std::nullopt;
    XwdHeader header;
    // Putting each field together from its bytes gives the same value on a host of either byte
    // order: 00 00 00 07 becomes 7.
    for (size_t i = 0; i < header.size(); ++i)
        header[i] = uint32_t(bytes[i * 4]) << 24 | uint32_t(bytes[i * 4 + 1]) << 16 | uint32_t(bytes[i * 4 + 2]) << 8 |
                    uint32_t(bytes[i * 4 + 3]);
    // The header size counts the window's name too, so it may be more than the 100 bytes of the
    // fixed fields but not less.
    if (header[fileVersion] != xwdVersion || header[headerSize] < xwdFieldCount * 4)
        return std::nullopt;
    return header;
}

// One colour channel of the pixel values, by its mask, widened or narrowed to 8 bits.
struct ChannelMask {
    explicit ChannelMask(uint32_t mask) : mask(mask)
    {
        // Finds the mask's lowest set bit: 0xf800 gives shift 11 and maximum 31. A zero mask skips
        // the loop, which would otherwise find no bit to stop at, and leaves maximum 0.
        while (mask != 0 && (mask >> shift & 1u) == 0)
            ++shift;
        maximum = mask >> shift;
    }
    uint8_t of(uint32_t pixel) const
    {
        // Scales 0..maximum onto 0..255, so 16 under a five-bit mask becomes 16 * 255 / 31 = 131.
        // The product is taken in 64 bits because a wide mask would overflow 32.
        return maximum == 0 ? 0 : uint8_t(uint64_t((pixel & mask) >> shift) * 255 / maximum);
    }
    uint32_t mask;
    int shift = 0;
    uint32_t maximum = 0;
};

std::optional<RgbPicture> decodeXwd(const XwdHeader& header, const std::vector<uint8_t>& bytes)
{
    const uint32_t width = header[pixmapWidth];
    const uint32_t height = header[pixmapHeight];
    const uint32_t bytesPerPixel = header[bitsPerPixel] / 8;
    const bool colorVisual = header[visualClass] == trueColor || header[visualClass] == directColor;
    // A line may be longer than its pixels, for padding, but not shorter, or a row would read into
    // the next one.
    if (header[pixmapFormat] != zPixmap || !colorVisual || (header[bitsPerPixel] != 24 && header[bitsPerPixel] != 32) ||
        width == 0 || height == 0 || width > largestSide || height > largestSide ||
        uint64_t(header[bytesPerLine]) < uint64_t(width) * bytesPerPixel)
        return std::nullopt;
    // The pixels follow the header and the colour table: a 107-byte header with 256 entries puts
    // them at 107 + 256 * 12 = 3179. In 64 bits the sums cannot wrap round and pass the size check
    // below.
    const uint64_t dataStart = uint64_t(header[headerSize]) + uint64_t(header[colorCount]) * xwdColorSize;
    if (dataStart + uint64_t(header[bytesPerLine]) * height > bytes.size())
        return std::nullopt;

    const bool mostSignificantFirst = header[byteOrder] != 0;
    const ChannelMask red(header[redMask]), green(header[greenMask]), blue(header[blueMask]);
    RgbPicture image;
    image.width = width;
    image.height = height;
    image.rgb.resize(size_t(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = bytes.data() + dataStart + uint64_t(header[bytesPerLine]) * y;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* at = row + size_t(x) * bytesPerPixel;
            uint32_t pixel = 0;
            // With four bytes per pixel the shifts run 24, 16, 8, 0 when the most significant byte
            // comes first, else 0, 8, 16, 24.
            for (uint32_t b = 0; b < bytesPerPixel; ++b)
                pixel |= uint32_t(at[b]) << (mostSignificantFirst ? 8 * (bytesPerPixel - 1 - b) : 8 * b);
            uint8_t* out = &image.rgb[(size_t(y) * width + x) * 3];
            out[0] = red.of(pixel);
            out[1] = green.of(pixel);
            out[2] = blue.of(pixel);
        }
    }
    return image;
}

} // namespace

std::optional<RgbPicture> readPicture(const std::string& path)
{
    const std::vector<uint8_t> bytes = fileBytes(path);
    if (const std::optional<XwdHeader> header = xwdHeaderOf(bytes))
        return decodeXwd(*header, bytes);
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for three channels whatever the file holds, and the copy of width * height
    // * 3 bytes below relies on it.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 3);
    if (pixels == nullptr)
        return std::nullopt;
    RgbPicture image;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.rgb.assign(pixels, pixels + size_t(width) * height * 3);
    stbi_image_free(pixels);
    return image;
}
