#pragma once
// The framework's choice of memory type, over a device's memory properties.
#include <cstdint>
#include <optional>

#include <vulkan/vulkan.h>

namespace kst {

// Among the types allowed by memoryTypeBits, on the largest heap (ties to the lower index, empty heaps never):
// a type holding every requested flag; only when there is none, a type holding any of them.
std::optional<uint32_t> chooseMemoryTypeOnLargestHeap(const VkPhysicalDeviceMemoryProperties& properties,
                                                      uint32_t memoryTypeBits, VkMemoryPropertyFlags requestedFlags);

} // namespace kst
