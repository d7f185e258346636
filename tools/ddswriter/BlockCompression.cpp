/*
 * Cuts an image into 4 x 4 blocks, row by row from the top left, and has stb_dxt compress each
 * into the next place in the output.
 */
#include "DdsWriter.h"

#include <algorithm>
#include <cstring>

#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

std::vector<uint8_t> compressBlocks(const RgbaImage& image, BlockFormat format)
{
    const bool withAlpha = format == BlockFormat::BC3;
    const size_t blockBytes = withAlpha ? 16 : 8;
    // Rounds up, so a width of 5 needs two blocks.
    const uint32_t blocksWide = std::max(1u, (image.width + 3) / 4);
    const uint32_t blocksHigh = std::max(1u, (image.height + 3) / 4);
    std::vector<uint8_t> blocks(blockBytes * blocksWide * blocksHigh);

    uint8_t* out = blocks.data();
    for (uint32_t blockY = 0; blockY < blocksHigh; ++blockY) {
        for (uint32_t blockX = 0; blockX < blocksWide; ++blockX) {
            uint8_t texels[16 * 4];
            for (uint32_t row = 0; row < 4; ++row) {
                // Coordinates past the edge stop at the last texel. The image needs at least one
                // row and column, since an unsigned 0 - 1 wraps round.
                const uint32_t y = std::min(blockY * 4 + row, image.height - 1);
                for (uint32_t column = 0; column < 4; ++column) {
                    const uint32_t x = std::min(blockX * 4 + column, image.width - 1);
                    std::memcpy(&texels[(row * 4 + column) * 4], &image.rgba[(size_t(y) * image.width + x) * 4], 4);
                }
            }
            // The alpha flag makes stb_dxt write 16 bytes instead of 8, which must agree with
            // `blockBytes`.
            stb_compress_dxt_block(out, texels, withAlpha ? 1 : 0, STB_DXT_HIGHQUAL);
            out += blockBytes;
        }
    }
    return blocks;
}
