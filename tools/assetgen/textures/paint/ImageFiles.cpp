/*
 * Encodes a canvas and writes it to disk, as block-compressed DDS or as PNG or JPEG. DDS takes the
 * RGBA bytes through the mip chain and the block encoder, while the other two drop alpha first. A
 * failure reported by the stream or by stb_image_write ends in check, which throws with the path
 * in the message.
 */
#include "ImageFiles.h"

#include <stb_image_write.h>

#include <fstream>
#include <vector>
#include <stdexcept>

namespace {

constexpr int jpgQuality = 95;

void check(bool written, const std::filesystem::path& path)
{
    if (!written) throw std::runtime_error("cannot write " + path.string());
}

std::vector<uint8_t> rgbBytes(const Canvas& canvas)
{
    const RgbaImage image = canvas.toRgba();
    std::vector<uint8_t> rgb;
    rgb.reserve(image.rgba.size() / 4 * 3);
    // Copies the first three bytes of each group of four and skips the alpha byte.
    for (size_t i = 0; i < image.rgba.size(); i += 4) rgb.insert(rgb.end(), image.rgba.begin() + i, image.rgba.begin() + i + 3);
    return rgb;
}

} // namespace

void writeDds(const std::filesystem::path& path, const Canvas& canvas, BlockFormat format)
{
    const std::vector<uint8_t> bytes = encodeDds(buildMipChain(canvas.toRgba()), format);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open also tests false here, so one check covers both opening and
    // writing.
    check(static_cast<bool>(file), path);
}

void writePng(const std::filesystem::path& path, const Canvas& canvas)
{
    const std::vector<uint8_t> rgb = rgbBytes(canvas);
    // The last argument is the row stride in bytes; rows are packed without padding, so it is
    // three bytes per pixel. A zero result means failure.
    check(stbi_write_png(path.string().c_str(), canvas.width(), canvas.height(), 3, rgb.data(), canvas.width() * 3) != 0, path);
}

void writeJpg(const std::filesystem::path& path, const Canvas& canvas)
{
    const std::vector<uint8_t> rgb = rgbBytes(canvas);
    check(stbi_write_jpg(path.string().c_str(), canvas.width(), canvas.height(), 3, rgb.data(), jpgQuality) != 0, path);
}
