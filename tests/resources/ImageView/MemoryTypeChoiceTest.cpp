/*
 * Checks the choice of a Vulkan memory type against a table of four types filled in by hand, so no
 * device is needed. The lowest index that the type bits allow and that has all the requested flags
 * must win, and a std::runtime_error must come when there is none.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "ImageView/MemoryTypeChoice.h"

namespace {

constexpr VkMemoryPropertyFlags deviceLocal = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
constexpr VkMemoryPropertyFlags hostVisible = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
constexpr VkMemoryPropertyFlags hostCoherent = VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;

// Type 0 has every flag; 1 is device-local only; 2 host-visible only; 3 host-visible and coherent.
VkPhysicalDeviceMemoryProperties fourTypes()
{
    VkPhysicalDeviceMemoryProperties properties{};
    properties.memoryTypeCount = 4;
    properties.memoryTypes[0].propertyFlags = deviceLocal | hostVisible | hostCoherent;
    properties.memoryTypes[1].propertyFlags = deviceLocal;
    properties.memoryTypes[2].propertyFlags = hostVisible;
    properties.memoryTypes[3].propertyFlags = hostVisible | hostCoherent;
    return properties;
}

struct ChoiceCase {
    // Bit i allows type i, so 0b0110 allows types 1 and 2.
    uint32_t typeBits;
    VkMemoryPropertyFlags flags;
    uint32_t expected;
};

TEST(MemoryTypeChoice, TakesTheFirstAllowedTypeWithEveryFlag)
{
    // With 0b1110 and both host flags, type 1 has neither and type 2 lacks coherence, which leaves
    // 3. Empty flags are met by any type, so the last case takes the lowest allowed one, 1.
    const ChoiceCase cases[] = {
        {0b1111, deviceLocal, 0},
        {0b0110, deviceLocal, 1}, // type 0 has the flags but is not allowed
        {0b1110, hostVisible | hostCoherent, 3},
        {0b1100, hostVisible, 2},
        {0b1000, hostVisible | hostCoherent, 3},
        {0b1110, 0, 1},
    };
    for (const ChoiceCase& choice : cases)
        EXPECT_EQ(firstMemoryTypeWithAllFlags(fourTypes(), choice.typeBits, choice.flags), choice.expected)
            << "bits " << choice.typeBits << ", flags " << choice.flags;
}

TEST(MemoryTypeChoice, NoTypeWithEveryFlagRaises)
{
    try {
        // Types 0 and 3 have both flags, but the bits allow only type 2, which is not coherent.
        firstMemoryTypeWithAllFlags(fourTypes(), 0b0100, hostVisible | hostCoherent);
        FAIL() << "nothing raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "failed to find suitable memory type!");
    }
    // A type bit beyond the type count is not a type.
    EXPECT_THROW(firstMemoryTypeWithAllFlags(fourTypes(), 0b10000, 0), std::runtime_error);
}

} // namespace
