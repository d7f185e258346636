#pragma once
// The framework's rules for its buffers and images that need no device: memory type and mip chain length.
#include <cstdint>
#include <optional>

#include <vulkan/vulkan.h>

namespace kst {

// Among the types allowed by memoryTypeBits, on the largest heap (ties to the lower index, empty heaps never):
// a type holding every requested flag; only when there is none, a type holding any of them.
std::optional<uint32_t> chooseMemoryTypeOnLargestHeap(const VkPhysicalDeviceMemoryProperties& properties,
                                                      uint32_t memoryTypeBits, VkMemoryPropertyFlags requestedFlags);

// floor(log2(max(width, height))) + 1: the levels of a full mip chain; width and height must not both be 0.
uint32_t fullMipChainLength(uint32_t width, uint32_t height);

} // namespace kst
