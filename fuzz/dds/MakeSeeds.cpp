// Writes a small seed corpus for the DDS fuzz target: one file of each kind the reader accepts.
#include "DdsWriter.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

// The temporary stream is flushed and closed when the statement ends, so one seed is finished
// before the next begins. Binary mode stops the platform from translating bytes that happen to
// equal a newline.
void save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Pixels are appended row by row, four bytes each. The uint8_t casts wrap modulo 256, which a 16
// wide image does not reach: its last column gives red 15 * 16 = 240 and alpha 255 - 15 = 240.
RgbaImage gradient(uint32_t width, uint32_t height)
{
    RgbaImage image{width, height, {}};
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(), {uint8_t(x * 16), uint8_t(y * 16), uint8_t(x ^ y), uint8_t(255 - x)});
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
        return 1;
    }
    const std::string folder = argv[1];
    const std::vector<RgbaImage> chain = buildMipChain(gradient(16, 8));

    save(folder + "/bc1-chain.dds", encodeDds(chain, BlockFormat::BC1));
    save(folder + "/bc3-single.dds", encodeDds({chain.front()}, BlockFormat::BC3));
    // 5 x 3 is no multiple of the 4 x 4 texel block, so this seed covers partly filled blocks.
    save(folder + "/bc1-odd.dds", encodeDds(buildMipChain(gradient(5, 3)), BlockFormat::BC1));

    // The level count in the header has to match the levels appended below, which follow each
    // other without padding.
    std::vector<uint8_t> rgba8 = writeDdsHeader(rgba8HeaderFields(16, 8, uint32_t(chain.size())));
    for (const RgbaImage& level : chain)
        rgba8.insert(rgba8.end(), level.rgba.begin(), level.rgba.end());
    save(folder + "/rgba8-chain.dds", rgba8);

    for (uint32_t dxgiFormat : {71u, 72u, 74u, 75u, 77u, 78u}) {
        // 71 and 72 get BC1 blocks, the other four BC3 blocks; the header still carries the listed
        // number.
        const BlockFormat format = dxgiFormat <= 72 ? BlockFormat::BC1 : BlockFormat::BC3;
        const DdsHeaderFields header = dx10HeaderFields(16, 8, uint32_t(chain.size()), format, dxgiFormat);
        save(folder + "/dx10-" + std::to_string(dxgiFormat) + ".dds", encodeDds(header, chain, format));
    }
    return 0;
}
