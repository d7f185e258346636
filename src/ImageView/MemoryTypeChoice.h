#pragma once
// Memory-type choice of the texture uploads and the shadow map: the utility library's rule (the first allowed
// type, counting from 0, whose flags include every requested flag), failing with a runtime error of its own,
// "failed to find suitable memory type!", without a log line.
#include <cstdint>

#include <vulkan/vulkan.h>

uint32_t firstMemoryTypeWithAllFlags(const VkPhysicalDeviceMemoryProperties& memoryProperties, uint32_t typeBits,
                                     VkMemoryPropertyFlags properties);
uint32_t firstMemoryTypeWithAllFlags(VkPhysicalDevice physicalDevice, uint32_t typeBits,
                                     VkMemoryPropertyFlags properties);
