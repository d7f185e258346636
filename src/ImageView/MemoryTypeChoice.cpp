/*
 * Turns the utility library's optional search result into a plain index for callers that cannot go
 * on without one. The overload taking a physical device queries its memory properties and passes
 * them on to the other, which throws when no type fits.
 */
#include "ImageView/MemoryTypeChoice.h"

#include <stdexcept>

#include "Utils/MemoryTypeSearch.h"

uint32_t firstMemoryTypeWithAllFlags(const VkPhysicalDeviceMemoryProperties& memoryProperties, uint32_t typeBits,
                                     VkMemoryPropertyFlags properties)
{
    const std::optional<uint32_t> index = lowestMemoryTypeWithAllFlags(memoryProperties, typeBits, properties);
    if (!index)
        throw std::runtime_error("failed to find suitable memory type!");
    return *index;
}

uint32_t firstMemoryTypeWithAllFlags(VkPhysicalDevice physicalDevice, uint32_t typeBits,
                                     VkMemoryPropertyFlags properties)
{
    VkPhysicalDeviceMemoryProperties memoryProperties{};
    vkGetPhysicalDeviceMemoryProperties(physicalDevice, &memoryProperties);
    return firstMemoryTypeWithAllFlags(memoryProperties, typeBits, properties);
}
