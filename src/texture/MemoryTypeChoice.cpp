/*
 * Picks the memory type for an allocation: the lowest-numbered one that the type mask allows and
 * that has every requested property. The overload taking a physical device queries its types and
 * leaves the choice to the other.
 */
#include "texture/MemoryTypeChoice.h"

#include <stdexcept>

uint32_t firstMemoryTypeWithAllFlags(const VkPhysicalDeviceMemoryProperties& memoryProperties, uint32_t typeBits,
                                     VkMemoryPropertyFlags properties)
{
    for (uint32_t i = 0; i < memoryProperties.memoryTypeCount; ++i) {
        // Bit i of typeBits stands for type i: a mask of 0b0110 admits types 1 and 2 only.
        // Comparing with properties, not with zero, refuses a type that has just some of the
        // flags.
        if ((typeBits & (1u << i)) && (memoryProperties.memoryTypes[i].propertyFlags & properties) == properties)
            return i;
    }
    throw std::runtime_error("failed to find suitable memory type!");
}

uint32_t firstMemoryTypeWithAllFlags(VkPhysicalDevice physicalDevice, uint32_t typeBits,
                                     VkMemoryPropertyFlags properties)
{
    VkPhysicalDeviceMemoryProperties memoryProperties{};
    vkGetPhysicalDeviceMemoryProperties(physicalDevice, &memoryProperties);
    return firstMemoryTypeWithAllFlags(memoryProperties, typeBits, properties);
}
