#pragma once
#include <cstdint>
#include <optional>

#include <vulkan/vulkan.h>

// The lowest memory type allowed by memoryTypeBits whose flags hold every required flag, whatever its heap.
std::optional<uint32_t> lowestMemoryTypeWithAllFlags(const VkPhysicalDeviceMemoryProperties& properties,
                                                    uint32_t memoryTypeBits, VkMemoryPropertyFlags requiredFlags);

// The same over the physical device's memory; fatal when no type qualifies.
uint32_t findMemoryTypeIndex(uint32_t memoryTypeBits, VkPhysicalDevice physicalDevice,
                             VkMemoryPropertyFlags requiredFlags);
