/*
 * Answers two questions by plain calculation, without any Vulkan call: which memory type to
 * allocate from, by scanning the properties passed in up to twice, and how many mip levels an
 * image can have.
 */
#include "KstMemoryRules.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {

template <typename Qualifies>
std::optional<uint32_t> largestHeapCandidate(const VkPhysicalDeviceMemoryProperties& properties,
                                             uint32_t memoryTypeBits, Qualifies qualifies)
{
    std::optional<uint32_t> best;
    VkDeviceSize bestHeapSize = 0;
    for (uint32_t i = 0; i < properties.memoryTypeCount; ++i) {
        const VkMemoryType& type = properties.memoryTypes[i];
        if ((memoryTypeBits & (1u << i)) == 0 || !qualifies(type.propertyFlags))
            continue;
        const VkDeviceSize heapSize = properties.memoryHeaps[type.heapIndex].size;
        // Strictly greater, starting from 0: with heaps of 8, 8 and 0 bytes the first one stays
        // chosen, and a zero-sized heap cannot win.
        if (heapSize > bestHeapSize) {
            best = i;
            bestHeapSize = heapSize;
        }
    }
    return best;
}

} // namespace

std::optional<uint32_t> chooseMemoryTypeOnLargestHeap(const VkPhysicalDeviceMemoryProperties& properties,
                                                      uint32_t memoryTypeBits, VkMemoryPropertyFlags requestedFlags)
{
    // With requestedFlags 0 this test passes for any type, so the largest allowed heap decides.
    const auto all = largestHeapCandidate(properties, memoryTypeBits, [requestedFlags](VkMemoryPropertyFlags flags) {
        return (flags & requestedFlags) == requestedFlags;
    });
    if (all)
        return all;
    return largestHeapCandidate(properties, memoryTypeBits,
                                [requestedFlags](VkMemoryPropertyFlags flags) { return (flags & requestedFlags) != 0; });
}

uint32_t fullMipChainLength(uint32_t width, uint32_t height)
{
    // For 1000 x 600, log2(1000) is about 9.97, so the result is 9 + 1 = 10.
    return static_cast<uint32_t>(std::floor(std::log2(static_cast<double>(std::max(width, height))))) + 1;
}

} // namespace kst
