/*
 * Picks a memory type by scanning from index 0 upward; the search takes the properties as an
 * argument, so it needs no device.
 */
#include "MemoryTypeSearch.h"

#include "KstLog.h"

std::optional<uint32_t> lowestMemoryTypeWithAllFlags(const VkPhysicalDeviceMemoryProperties& properties,
                                                    uint32_t memoryTypeBits, VkMemoryPropertyFlags requiredFlags)
{
    for (uint32_t i = 0; i < properties.memoryTypeCount; ++i) {
        // Bit i stands for type i: with memoryTypeBits 0b0110 only types 1 and 2 pass.
        const bool allowed = (memoryTypeBits & (1u << i)) != 0;
        // Extra flags do no harm, but a type holding just some of the required ones is rejected.
        if (allowed && (properties.memoryTypes[i].propertyFlags & requiredFlags) == requiredFlags)
            return i;
    }
    return std::nullopt;
}

uint32_t findMemoryTypeIndex(uint32_t memoryTypeBits, VkPhysicalDevice physicalDevice,
                             VkMemoryPropertyFlags requiredFlags)
{
    VkPhysicalDeviceMemoryProperties properties;
    vkGetPhysicalDeviceMemoryProperties(physicalDevice, &properties);
    const auto index = lowestMemoryTypeWithAllFlags(properties, memoryTypeBits, requiredFlags);
    if (!index)
        KST_FATAL("ERROR: Couldn't find suitable memory.");
    return *index;
}
