// Memory-type choices of the framework and of the utility library over made-up device memory.
#include <initializer_list>
#include <optional>

#include <gtest/gtest.h>

#include "KstMemoryRules.h"
#include "Utils/MemoryTypeSearch.h"

namespace {

constexpr VkMemoryPropertyFlags local = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
constexpr VkMemoryPropertyFlags visible = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
constexpr VkMemoryPropertyFlags coherent = VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
constexpr VkMemoryPropertyFlags cached = VK_MEMORY_PROPERTY_HOST_CACHED_BIT;
// A type must have both bits to hold every requested flag; visible | cached shares only one of
// them, which is how the cases below tell a full match from a partial one.
constexpr VkMemoryPropertyFlags hostCoherent = visible | coherent;
// Bit i of a memoryTypeBits mask allows the type at index i, so all ones leave every type open to
// the choice.
constexpr uint32_t allTypes = ~0u;
constexpr VkDeviceSize MiB = 1024 * 1024;

struct MemoryType {
    VkMemoryPropertyFlags flags;
    uint32_t heap;
};

// A heap or type gets its position in the list as its index, and MemoryType::heap refers to the
// heap list by that index. Lists must fit the fixed Vulkan arrays: 16 heaps and 32 types.
VkPhysicalDeviceMemoryProperties memory(std::initializer_list<VkDeviceSize> heaps,
                                        std::initializer_list<MemoryType> types)
{
    // Zeroed because both counts serve as the next free slot while the arrays are filled.
    VkPhysicalDeviceMemoryProperties properties{};
    for (VkDeviceSize size : heaps)
        properties.memoryHeaps[properties.memoryHeapCount++].size = size;
    for (const MemoryType& type : types)
        properties.memoryTypes[properties.memoryTypeCount++] = {type.flags, type.heap};
    return properties;
}

struct LargestHeapCase {
    const char* name;
    VkPhysicalDeviceMemoryProperties properties;
    uint32_t memoryTypeBits;
    VkMemoryPropertyFlags requested;
    // An index into the type list, not a heap index; nullopt where no type may be chosen.
    std::optional<uint32_t> expected;
};

class LargestHeapChoice : public ::testing::TestWithParam<LargestHeapCase> {};

TEST_P(LargestHeapChoice, PicksTheExpectedType)
{
    const LargestHeapCase& c = GetParam();
    EXPECT_EQ(kst::chooseMemoryTypeOnLargestHeap(c.properties, c.memoryTypeBits, c.requested), c.expected);
}

// Flags are weighed before heap size, and heap size before index. In the last case type 0 lacks
// the local bit, types 1 and 2 both have it, and type 2 wins because its heap has 2048 MiB against
// 512. Only when no allowed type holds every flag does a partial match count, as with visible |
// cached at index 1.
INSTANTIATE_TEST_SUITE_P(
    Framework, LargestHeapChoice,
    ::testing::Values(
        LargestHeapCase{"equal heaps go to the lower index",
                        memory({256 * MiB, 256 * MiB}, {{hostCoherent, 1}, {hostCoherent, 0}}), allTypes,
                        hostCoherent, 0},
        LargestHeapCase{"the larger heap wins over the lower index",
                        memory({64 * MiB, 512 * MiB}, {{hostCoherent, 0}, {hostCoherent, 1}}), allTypes,
                        hostCoherent, 1},
        LargestHeapCase{"a type with every flag beats a larger heap with some of them",
                        memory({64 * MiB, 512 * MiB}, {{hostCoherent, 0}, {visible | cached, 1}}), allTypes,
                        hostCoherent, 0},
        LargestHeapCase{"without a type holding every flag, one holding any flag is taken",
                        memory({64 * MiB, 512 * MiB}, {{local, 0}, {visible | cached, 1}}), allTypes, hostCoherent,
                        1},
        LargestHeapCase{"types outside memoryTypeBits are never taken",
                        memory({64 * MiB, 512 * MiB}, {{hostCoherent, 0}, {hostCoherent, 1}}), 0b01, hostCoherent,
                        0},
        LargestHeapCase{"an empty heap is never taken", memory({0}, {{hostCoherent, 0}}), allTypes, hostCoherent,
                        std::nullopt},
        LargestHeapCase{"no type shares a flag", memory({512 * MiB}, {{local, 0}}), allTypes, hostCoherent,
                        std::nullopt},
        LargestHeapCase{"device-local image memory on the largest heap",
                        memory({512 * MiB, 2048 * MiB}, {{hostCoherent, 0}, {local, 0}, {local | visible, 1}}),
                        allTypes, local, 2}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // "device-local image memory" becomes device_local_image_memory. Names must still differ
        // after this replacement, since duplicates are rejected.
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(UtilityMemoryTypeSearch, TakesTheLowestAllowedTypeWithEveryRequiredFlagWhateverItsHeap)
{
    // Types 2 and 3 both hold the required flags, and type 3 lies on the larger heap. The answer
    // is still 2, where the framework's rule would favour the heap.
    const auto properties = memory({64 * MiB, 512 * MiB}, {{local, 1}, {visible, 1}, {hostCoherent, 0},
                                                           {hostCoherent | cached, 1}});
    EXPECT_EQ(lowestMemoryTypeWithAllFlags(properties, allTypes, hostCoherent), 2u);
    EXPECT_EQ(lowestMemoryTypeWithAllFlags(properties, 0b1000, hostCoherent), 3u);
    EXPECT_EQ(lowestMemoryTypeWithAllFlags(properties, 0b1110, 0), 1u) << "no required flags: the lowest allowed";
    EXPECT_EQ(lowestMemoryTypeWithAllFlags(properties, 0, 0), std::nullopt);
    // No type here has the protected bit, and a partial match is not accepted as a substitute.
    EXPECT_EQ(lowestMemoryTypeWithAllFlags(properties, allTypes, hostCoherent | VK_MEMORY_PROPERTY_PROTECTED_BIT),
              std::nullopt);
}

// The longer side decides: 800 halves to 1 in nine steps, which with the base level makes 10, and
// 1000 x 10 gives the same count either way round.
TEST(FullMipChain, CountsLevelsDownToOneTexel)
{
    struct Case {
        uint32_t width, height, levels;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{800, 600, 10}, Case{1024, 1024, 11}, Case{1000, 10, 10},
                          Case{10, 1000, 10}, Case{4096, 1, 13}})
        EXPECT_EQ(kst::fullMipChainLength(c.width, c.height), c.levels) << c.width << " x " << c.height;
}

} // namespace
