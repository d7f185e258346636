// Buffers and images with the memory the framework keeps for them.
#include <cstring>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "ExpectFatal.h"
#include "KstState.h"
#include "Utils/MemoryTypeSearch.h"
#include "VulkanTestFixture.h"

namespace {

// Reads a buffer back through the memory the framework has registered for it. The map's at()
// throws for a buffer that is not registered. No invalidate call is needed, because the memory is
// host coherent.
std::vector<uint8_t> readBuffer(VkBuffer buffer, VkDeviceSize size)
{
    const vk::DeviceMemory memory = *kst::state().bufferMemories.at(buffer).memory;
    const vk::Device device(kstGetDevice());
    std::vector<uint8_t> bytes(size);
    std::memcpy(bytes.data(), device.mapMemory(memory, 0, size), size);
    // Vulkan forbids mapping memory that is already mapped, so a second read of the same buffer
    // needs this unmap.
    device.unmapMemory(memory);
    return bytes;
}

// Consecutive values make a shifted copy visible, which a constant fill would hide. Values wrap
// after 255.
std::vector<uint8_t> sequence(size_t size, uint8_t first)
{
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

class FrameworkBuffers : public VulkanTestFixture {};

TEST_F(FrameworkBuffers, HoldTheirDataAndTakeACopyAtAnOffsetWithoutTouchingTheRest)
{
    const std::vector<uint8_t> initial = sequence(64, 0);
    const VkBuffer buffer = kstCreateHostCoherentBufferWithData(initial.data(), initial.size(),
                                                                VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
    ASSERT_NE(buffer, VK_NULL_HANDLE);
    EXPECT_EQ(readBuffer(buffer, 64), initial);

    // Holds the values 200 to 231, none of which occur in the initial 0 to 63, so old and new
    // bytes cannot be confused.
    const std::vector<uint8_t> patch = sequence(32, 200);
    kstCopyDataIntoHostCoherentBuffer(buffer, 16, patch.data(), patch.size());
    std::vector<uint8_t> expected = initial;
    // Bytes 16 to 47 change; the comparison of all 64 bytes also shows that those before and after
    // are untouched.
    std::copy(patch.begin(), patch.end(), expected.begin() + 16);
    EXPECT_EQ(readBuffer(buffer, 64), expected);

    // 48 + 16 = 64 is still allowed; one byte more is the fatal CopyPastTheEnd case further down.
    kstCopyDataIntoHostCoherentBuffer(buffer, 48, patch.data(), 16); // up to the last byte
    std::copy(patch.begin(), patch.begin() + 16, expected.begin() + 48);
    EXPECT_EQ(readBuffer(buffer, 64), expected);

    kstDestroyHostCoherentBufferAndItsBackingMemory(buffer);
    // The handle serves only as a lookup key here; the buffer behind it is already gone.
    EXPECT_EQ(kst::state().bufferMemories.count(buffer), 0u);
}

// A buffer made directly with Vulkan has no entry in the framework's map. The destroy call must
// then warn, destroy the buffer and leave the memory to its owner.
TEST_F(FrameworkBuffers, DestroyingABufferMadeElsewhereWarnsAndStillDestroysIt)
{
    const VkDevice device = vulkan().device;
    VkBufferCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = 256;
    info.usage = VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
    VkBuffer foreign = VK_NULL_HANDLE;
    ASSERT_EQ(vkCreateBuffer(device, &info, nullptr, &foreign), VK_SUCCESS);
    VkMemoryRequirements requirements;
    vkGetBufferMemoryRequirements(device, foreign, &requirements);
    // Its owner's memory, which must survive the framework's destroy call.
    const VkDeviceMemory memory =
        kstAllocateMemoryForGivenRequirements(256, requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT);
    ASSERT_NE(memory, VK_NULL_HANDLE);
    ASSERT_EQ(vkBindBufferMemory(device, foreign, memory, 0), VK_SUCCESS);

    // Capturing starts only now, so the text and the flush count below belong to the destroy call
    // alone.
    CapturedStdout captured;
    kstDestroyHostCoherentBufferAndItsBackingMemory(foreign);
    // The match ends at "(in ", so whatever the message appends after that is not tested.
    EXPECT_NE(captured.text().find("WARNING: VkDeviceMemory for the given VkBuffer not found. Are you sure that you "
                                   "have created this buffer with kstCreateHostCoherentBufferWithBackingMemory(...)? "
                                   "Are you sure that you haven't already destroyed this VkBuffer? (in "),
              std::string::npos)
        << captured.text();
    EXPECT_EQ(captured.flushes(), 1);
    vkFreeMemory(device, memory, nullptr); // a leaked buffer or a freed memory would be reported at device end
}

TEST_F(FrameworkBuffers, ImagesOnTheFrameworkDevicesAreRegisteredUntilDestroyed)
{
    // Vulkan allows the cube flag only on square images with at least six layers, hence 64 x 64
    // and 6.
    const VkImage cube = kstCreateDeviceLocalImageWithBackingMemory(
        64, 64, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT, 6,
        VK_IMAGE_CREATE_CUBE_COMPATIBLE_BIT);
    ASSERT_NE(cube, VK_NULL_HANDLE);
    EXPECT_EQ(kst::state().imageMemories.count(cube), 1u);
    kstDestroyImageAndItsBackingMemory(cube);
    EXPECT_EQ(kst::state().imageMemories.count(cube), 0u);
}

TEST_F(FrameworkBuffers, TearDownReleasesWhatTheGameLeftRegistered)
{
    const uint32_t data = 7;
    // The returned handles are dropped here and below, so only the framework's own maps still know
    // the buffer and the image.
    kstCreateHostCoherentBufferWithData(&data, sizeof data, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
    kstCreateDeviceLocalImageWithBackingMemory(16, 16, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_SAMPLED_BIT, 1, 0);
    // Stopped inside the test and not left to the fixture, so the maps can be inspected
    // afterwards.
    context().stopFramework();
    // Nothing may be left for vkDestroyDevice to report.
    EXPECT_TRUE(kst::state().bufferMemories.empty());
    EXPECT_TRUE(kst::state().imageMemories.empty());
}

// Brings Vulkan up but leaves the framework unstarted, so a test can act before calling
// startFramework itself.
class FrameworkImagesBeforeStart : public VulkanTestFixture {
protected:
    FrameworkImagesBeforeStart() : VulkanTestFixture(bringUpOnly()) {}
};

// The overload with explicit devices works before the framework starts. The image must be
// registered even then, and the later start must not drop the entry, or the destroy call would not
// find its memory.
TEST_F(FrameworkImagesBeforeStart, AnImageMadeOnExplicitDevicesIsFoundByALaterDestroy)
{
    const VkImage image = kstCreateDeviceLocalImageWithBackingMemory(
        vulkan().physicalDevice, vulkan().device, 800, 600, VK_FORMAT_D32_SFLOAT,
        VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT);
    context().startFramework();
    CapturedStdout captured;
    kstDestroyImageAndItsBackingMemory(image);
    // Any output would be a warning, such as the one for a missing memory entry, so silence shows
    // that the image was found.
    EXPECT_EQ(captured.text(), "");
    EXPECT_EQ(kst::state().imageMemories.count(image), 0u);
}

// The misuse is a plain function pointer, so its lambda cannot capture anything; whatever it needs
// comes from constants, helpers or kst::state(). The message is the text the fatal error must
// carry.
struct MemoryMisuseCase {
    const char* name;
    bool startFramework;
    void (*misuse)();
    std::string message;
};

// A made-up handle that Vulkan never returned. It is usable only where the framework stops before
// passing it on, either because it is not started or because the lookup fails.
const VkBuffer unknownBuffer = reinterpret_cast<VkBuffer>(uintptr_t{0x5eed});
// At namespace scope so that lambdas without captures can use it. The cases that ask for more than
// these 64 bytes rely on the range check stopping them before any byte is read.
const uint8_t sixtyFourBytes[64]{};

// Called from inside a misuse, so the buffer is created only after the framework has started. Its
// 64 bytes are the size that outsideTheBuffer puts in the message.
VkBuffer bufferOf64Bytes()
{
    return kstCreateHostCoherentBufferWithBackingMemory(64, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
}

// Takes the numbers as text, so each case spells out the digits it expects instead of computing
// them the way the framework might.
std::string outsideTheBuffer(const char* size, const char* offset)
{
    return std::string("Can't copy ") + size + " bytes at offset " + offset +
           " into a buffer of 64 bytes. Pass a range inside the buffer to kstCopyDataIntoHostCoherentBuffer(...)";
}

// Some cases fix the order of the checks: DestroyImageBeforeStart passes a null handle, yet
// expects the message about the framework. The copy cases probe the 64-byte limit: 48 + 17 = 65 is
// one byte too many, and offset 100 is outside by itself. In CopyWhoseEndWrapsAround the size is
// 18446744073709551607, and adding 16 wraps round to 7 in 64 bits, so a check that only compared
// offset + size with 64 would let it through. In the cases without an allowed type, the type bits
// are 0, so no memory type can match.
const MemoryMisuseCase memoryMisuseCases[] = {
    {"CreateBufferBeforeStart", false,
     [] { kstCreateHostCoherentBufferWithBackingMemory(16, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT); },
     "Framework not initialized. Ensure to invoke kstInitFramework beforehand!"},
    {"CreateImageBeforeStart", false,
     [] { kstCreateDeviceLocalImageWithBackingMemory(16, 16, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_SAMPLED_BIT, 1, 0); },
     "Framework not initialized. Ensure to invoke kstInitFramework beforehand!"},
    {"CopyBeforeStart", false, [] { kstCopyDataIntoHostCoherentBuffer(unknownBuffer, "x", 1); },
     "Framework not initialized. Ensure to invoke kstInitFramework beforehand!"},
    {"DestroyBufferBeforeStart", false, [] { kstDestroyHostCoherentBufferAndItsBackingMemory(unknownBuffer); },
     "Framework not initialized. Ensure to not invoke kstDestroyFramework beforehand!"},
    {"DestroyImageBeforeStart", false, [] { kstDestroyImageAndItsBackingMemory(VK_NULL_HANDLE); },
     "Framework not initialized. Ensure to not invoke kstDestroyFramework beforehand!"},
    {"CopyIntoNullBuffer", true, [] { kstCopyDataIntoHostCoherentBuffer(VK_NULL_HANDLE, "x", 1); },
     "Invalid buffer handle passed to kstCopyDataIntoHostCoherentBuffer(...)"},
    {"CopyIntoUnknownBuffer", true, [] { kstCopyDataIntoHostCoherentBuffer(unknownBuffer, 4, "x", 1); },
     "Couldn't find backing memory for the given VkBuffer => Can't copy data. Have you created the buffer via "
     "kstCreateHostCoherentBufferWithBackingMemory(...)?"},
    {"CopyOfNoBytes", true, [] { kstCopyDataIntoHostCoherentBuffer(bufferOf64Bytes(), sixtyFourBytes, 0); },
     "Invalid size 0 passed to kstCopyDataIntoHostCoherentBuffer(...)"},
    {"CopyFromNoData", true, [] { kstCopyDataIntoHostCoherentBuffer(bufferOf64Bytes(), nullptr, 16); },
     "Invalid data pointer passed to kstCopyDataIntoHostCoherentBuffer(...)"},
    {"BufferWithNoData", true, [] { kstCreateHostCoherentBufferWithData(nullptr, 16, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT); },
     "Invalid data pointer passed to kstCopyDataIntoHostCoherentBuffer(...)"},
    {"CopyPastTheEnd", true, [] { kstCopyDataIntoHostCoherentBuffer(bufferOf64Bytes(), 48, sixtyFourBytes, 17); },
     outsideTheBuffer("17", "48")},
    {"CopyLargerThanTheBuffer", true, [] { kstCopyDataIntoHostCoherentBuffer(bufferOf64Bytes(), sixtyFourBytes, 65); },
     outsideTheBuffer("65", "0")},
    {"CopyAtAnOffsetBeyondTheBuffer", true,
     [] { kstCopyDataIntoHostCoherentBuffer(bufferOf64Bytes(), 100, sixtyFourBytes, 1); },
     outsideTheBuffer("1", "100")},
    {"CopyWhoseEndWrapsAround", true,
     [] { kstCopyDataIntoHostCoherentBuffer(bufferOf64Bytes(), 16, sixtyFourBytes, UINT64_MAX - 8); },
     outsideTheBuffer("18446744073709551607", "16")},
    {"DestroyNullBuffer", true, [] { kstDestroyHostCoherentBufferAndItsBackingMemory(VK_NULL_HANDLE); },
     "Invalid buffer handle passed to kstDestroyHostCoherentBufferAndItsBackingMemory(...)"},
    {"DestroyNullImage", true, [] { kstDestroyImageAndItsBackingMemory(VK_NULL_HANDLE); },
     "Invalid image handle passed to kstDestroyImageAndItsBackingMemory(...)"},
    {"RawAllocationBeforeStart", false,
     [] { kstAllocateMemoryForGivenRequirements(64, VkMemoryRequirements{64, 16, 1}, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT); },
     "Framework not initialized. Ensure to invoke kstInitFramework beforehand!"},
    {"ImageWithoutTexels", true,
     [] { kstCreateDeviceLocalImageWithBackingMemory(0, 0, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_SAMPLED_BIT, 1, 0); },
     "Invalid extent[0 x 0] passed to kstCreateDeviceLocalImageWithBackingMemory(...)"},
    {"ImageOnExplicitDevicesWithoutRows", true,
     [] {
         // This overload takes its devices from the caller. They are read from the framework's
         // state when the misuse runs, which is why this case has to start the framework first.
         // One zero side is enough to make the extent invalid.
         kstCreateDeviceLocalImageWithBackingMemory(kst::state().frameworkPhysicalDevice, kst::state().frameworkDevice,
                                                    16, 0, VK_FORMAT_D32_SFLOAT,
                                                    VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT);
     },
     "Invalid extent[16 x 0] passed to kstCreateDeviceLocalImageWithBackingMemory(...)"},
    {"RawAllocationWithoutAllowedType", true,
     [] { kstAllocateMemoryForGivenRequirements(64, VkMemoryRequirements{48, 16, 0}, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT); },
     "ERROR: Couldn't find suitable memory of size[64] and requirements[16, 0, 48]"},
    {"UtilitySearchWithoutAllowedType", true,
     [] { findMemoryTypeIndex(0, kst::state().frameworkPhysicalDevice, 0); },
     "ERROR: Couldn't find suitable memory."},
};

// Turns each table row into a test of its own, so one row that fails does not hide the others.
class MemoryMisuse : public ::testing::TestWithParam<MemoryMisuseCase> {};

TEST_P(MemoryMisuse, IsFatalWithItsMessage)
{
    const MemoryMisuseCase& c = GetParam();
    // The start-up belongs to the checked statement, so framework and misuse run in the same
    // process, in that order. Cases without start-up go straight to the call and meet an
    // uninitialized framework.
    EXPECT_FATAL(
        {
            if (c.startFramework)
                childVulkan();
            c.misuse();
        },
        c.message);
}

// The generator names each test after its row instead of a bare index, so the names in the table
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Framework, MemoryMisuse, ::testing::ValuesIn(memoryMisuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
