/*
 * Shrinks an image step by step to 1 x 1, computing each level from the one before. A target texel
 * is the average of the source texels under it, weighted by the area covered. The weights are
 * integers, so a level is exact until its one final rounding and doesn't depend on floating-point
 * behaviour.
 */
#include "DdsWriter.h"

#include <algorithm>

namespace {

// How much of source texel `source` falls under destination texel `target` when `sourceSize`
// texels shrink to `targetSize`, in units of 1/targetSize of a source texel.
uint32_t overlap(uint32_t source, uint32_t target, uint32_t sourceSize, uint32_t targetSize)
{
    // Both spans are put on a common grid of sourceSize * targetSize units. Shrinking 5 to 2,
    // source texel 2 spans 4 to 6 and target 0 spans 0 to 5, so they share 1 unit.
    const uint64_t sourceBegin = uint64_t(source) * targetSize;
    const uint64_t targetBegin = uint64_t(target) * sourceSize;
    const uint64_t begin = std::max(sourceBegin, targetBegin);
    const uint64_t end = std::min(sourceBegin + targetSize, targetBegin + sourceSize);
    // Without the test, the unsigned subtraction would wrap round for texels that don't meet.
    return end > begin ? uint32_t(end - begin) : 0;
}

// Box filter with exact coverage, so odd sizes weigh the texels on a split line by half.
RgbaImage halve(const RgbaImage& source)
{
    RgbaImage target;
    // A side that has reached 1 stays there while the other goes on shrinking.
    target.width = std::max(1u, source.width / 2);
    target.height = std::max(1u, source.height / 2);
    target.rgba.resize(size_t(target.width) * target.height * 4);
    // The weights of one target texel add up to this: 2 + 2 + 1 = 5 when a 5 x 1 image becomes 2 x
    // 1.
    const uint64_t totalWeight = uint64_t(source.width) * source.height;

    for (uint32_t y = 0; y < target.height; ++y) {
        // First source row that reaches into this target row. The rows under it are contiguous, so
        // the loops may stop at the first zero weight.
        const uint32_t firstRow = uint32_t(uint64_t(y) * source.height / target.height);
        for (uint32_t x = 0; x < target.width; ++x) {
            const uint32_t firstColumn = uint32_t(uint64_t(x) * source.width / target.width);
            uint64_t sum[4] = {};
            for (uint32_t sy = firstRow; sy < source.height; ++sy) {
                const uint32_t weightY = overlap(sy, y, source.height, target.height);
                if (weightY == 0)
                    break;
                for (uint32_t sx = firstColumn; sx < source.width; ++sx) {
                    const uint32_t weightX = overlap(sx, x, source.width, target.width);
                    if (weightX == 0)
                        break;
                    const uint8_t* texel = &source.rgba[(size_t(sy) * source.width + sx) * 4];
                    for (int channel = 0; channel < 4; ++channel)
                        sum[channel] += uint64_t(weightX) * weightY * texel[channel];
                }
            }
            uint8_t* out = &target.rgba[(size_t(y) * target.width + x) * 4];
            // Adding half the divisor rounds to nearest: a quarter of 255 gives (255 + 2) / 4 =
            // 64, not 63.
            for (int channel = 0; channel < 4; ++channel)
                out[channel] = uint8_t((sum[channel] + totalWeight / 2) / totalWeight);
        }
    }
    return target;
}

} // namespace

std::vector<RgbaImage> buildMipChain(const RgbaImage& base)
{
    std::vector<RgbaImage> chain{base};
    while (chain.back().width > 1 || chain.back().height > 1)
        chain.push_back(halve(chain.back()));
    return chain;
}
