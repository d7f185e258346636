/*
 * Creates buffers and images together with the memory behind them, copies data into buffers and
 * destroys the pairs again. The memory is owned by two maps in State, keyed by the buffer or image
 * handle, so callers hold just the plain handle and erasing an entry frees its memory. Buffers get
 * host-visible coherent memory and can be filled by mapping; images get device-local memory.
 * Entries still present at the end are released by kstDestroyFramework.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "KstLog.h"
#include "KstMemoryRules.h"
#include "KstState.h"

namespace kst {

namespace {

// For calls that need a running framework; the text below is used by the destroy calls, where the
// likelier cause is that the framework has already ended.
const char* const notInitialized = "Framework not initialized. Ensure to invoke kstInitFramework beforehand!";
const char* const alreadyDestroyed = "Framework not initialized. Ensure to not invoke kstDestroyFramework beforehand!";

// The order is alignment, memory type bits, size: an alignment of 256, type bits 7 and a size of
// 1024 read requirements[256, 7, 1024].
std::string describe(const VkMemoryRequirements& requirements)
{
    return "requirements[" + std::to_string(requirements.alignment) + ", " +
           std::to_string(requirements.memoryTypeBits) + ", " + std::to_string(requirements.size) + "]";
}

VkPhysicalDeviceMemoryProperties memoryPropertiesOf(VkPhysicalDevice physicalDevice)
{
    VkPhysicalDeviceMemoryProperties properties;
    vkGetPhysicalDeviceMemoryProperties(physicalDevice, &properties);
    return properties;
}

// Takes the physical device from State, so it works only after kstInitFramework has stored one.
// The size does not influence the choice; it is there for the message.
uint32_t findMemoryTypeIndexOnLargestHeap(const VkMemoryRequirements& requirements, VkMemoryPropertyFlags flags,
                                          VkDeviceSize size)
{
    const auto index = chooseMemoryTypeOnLargestHeap(memoryPropertiesOf(state().frameworkPhysicalDevice),
                                                     requirements.memoryTypeBits, flags);
    if (!index)
        KST_FATAL("ERROR: Couldn't find suitable memory of size[" + std::to_string(size) + "] and " +
                  describe(requirements));
    // The index is present here, since KST_FATAL above does not return.
    return *index;
}

// The physical device is a parameter, not read from State, because images can be created for a
// device the caller names, without a started framework.
uint32_t findDeviceLocalMemoryTypeForImage(VkPhysicalDevice physicalDevice, const VkMemoryRequirements& requirements)
{
    const auto index = chooseMemoryTypeOnLargestHeap(memoryPropertiesOf(physicalDevice), requirements.memoryTypeBits,
                                                     VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    if (!index)
        KST_FATAL("ERROR: Couldn't find suitable memory for image, " + describe(requirements));
    return *index;
}

vk::UniqueDeviceMemory allocateBackingMemory(VkDeviceSize size, const VkMemoryRequirements& requirements)
{
    // Host-visible is what allows mapping at all; coherent makes writes through the mapping
    // visible to the device without a flush. kstCopyDataIntoHostCoherentBuffer depends on both.
    const VkMemoryPropertyFlags hostCoherent =
        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    const uint32_t typeIndex = findMemoryTypeIndexOnLargestHeap(requirements, hostCoherent, size);
    // The driver may need more than was asked for: with a size of 100 and a requirement of 256,
    // 256 bytes are allocated. Allocating only the requested size would make the bind invalid.
    return vk::Device(state().frameworkDevice)
        .allocateMemoryUnique({std::max(size, requirements.size), typeIndex});
}

// Shared by both public overloads. The image has to exist before its memory requirements can be
// asked, so the order is create, query, allocate, bind, register. The image starts in the
// undefined layout and has no contents, so it needs a layout transition before use.
VkImage createDeviceLocalImageWithBackingMemoryImpl(VkPhysicalDevice physicalDevice, VkDevice deviceHandle,
                                                    uint32_t width, uint32_t height, VkFormat format,
                                                    VkImageUsageFlags usage, uint32_t arrayLayers,
                                                    VkImageCreateFlags createFlags)
{
    if (width == 0 || height == 0)
        KST_FATAL("Invalid extent[" + std::to_string(width) + " x " + std::to_string(height) +
                  "] passed to kstCreateDeviceLocalImageWithBackingMemory(...)");
    const vk::Device device(deviceHandle);
    const auto createInfo = vk::ImageCreateInfo{}
                                .setFlags(vk::ImageCreateFlags(createFlags))
                                .setImageType(vk::ImageType::e2D)
                                .setFormat(vk::Format(format))
                                .setExtent({width, height, 1})
                                .setMipLevels(fullMipChainLength(width, height))
                                .setArrayLayers(arrayLayers)
                                .setSamples(vk::SampleCountFlagBits::e1)
                                .setTiling(vk::ImageTiling::eOptimal)
                                .setUsage(vk::ImageUsageFlags(usage))
                                .setSharingMode(vk::SharingMode::eExclusive)
                                .setInitialLayout(vk::ImageLayout::eUndefined);
    // Held by a unique handle until the memory is bound, so an exception in the steps between,
    // such as no suitable memory type, destroys the image instead of leaking it.
    vk::UniqueImage image(device.createImage(createInfo), device);
    const VkMemoryRequirements requirements = device.getImageMemoryRequirements(*image);
    const uint32_t typeIndex = findDeviceLocalMemoryTypeForImage(physicalDevice, requirements);
    vk::UniqueDeviceMemory memory = device.allocateMemoryUnique({requirements.size, typeIndex});
    device.bindImageMemory(*image, *memory, 0);
    // The image becomes a plain handle for the caller, while its memory moves into the map. From
    // here the two are tied together only by that entry.
    const VkImage handle = image.release();
    state().imageMemories[handle] = std::move(memory);
    return handle;
}

} // namespace

} // namespace kst

// Needs a started framework. The buffer is exclusive to one queue family at a time, and its memory
// is registered under the returned handle, to be released by
// kstDestroyHostCoherentBufferAndItsBackingMemory or at the latest by kstDestroyFramework.
VkBuffer kstCreateHostCoherentBufferWithBackingMemory(VkDeviceSize size, VkBufferUsageFlags usage)
{
    using namespace kst;
    if (!state().frameworkInitialized)
        KST_FATAL(notInitialized);
    const vk::Device device(state().frameworkDevice);
    const auto createInfo = vk::BufferCreateInfo{}
                                .setSize(size)
                                .setUsage(vk::BufferUsageFlags(usage))
                                .setSharingMode(vk::SharingMode::eExclusive);
    // As with images, the unique handle destroys the buffer if the allocation or the bind throws.
    vk::UniqueBuffer buffer(device.createBuffer(createInfo), device);
    const VkMemoryRequirements requirements = device.getBufferMemoryRequirements(*buffer);
    vk::UniqueDeviceMemory memory = allocateBackingMemory(size, requirements);
    device.bindBufferMemory(*buffer, *memory, 0);
    const VkBuffer handle = buffer.release();
    // Stores the requested size, not the possibly larger allocated one, so later copies are
    // checked against what the caller asked for.
    state().bufferMemories[handle] = BufferBacking{std::move(memory), size};
    return handle;
}

VkBuffer kstCreateHostCoherentBufferWithData(const void* data, VkDeviceSize size, VkBufferUsageFlags usage)
{
    // Transfer destination is added to the caller's usage, so the buffer can also be the target of
    // copy commands later. The copy below goes through mapped memory and doesn't need it.
    const VkBuffer buffer = kstCreateHostCoherentBufferWithBackingMemory(size, usage | VK_BUFFER_USAGE_TRANSFER_DST_BIT);
    kstCopyDataIntoHostCoherentBuffer(buffer, data, size);
    return buffer;
}

// The write happens at once on the calling thread, without waiting for the device. The caller must
// make sure that no pending work is still reading the range.
void kstCopyDataIntoHostCoherentBuffer(VkBuffer buffer, VkDeviceSize offset, const void* data, VkDeviceSize size)
{
    using namespace kst;
    State& s = state();
    if (!s.frameworkInitialized)
        KST_FATAL(notInitialized);
    if (buffer == VK_NULL_HANDLE)
        KST_FATAL("Invalid buffer handle passed to kstCopyDataIntoHostCoherentBuffer(...)");
    const auto entry = s.bufferMemories.find(buffer);
    if (entry == s.bufferMemories.end())
        KST_FATAL("Couldn't find backing memory for the given VkBuffer => Can't copy data. Have you created the "
                  "buffer via kstCreateHostCoherentBufferWithBackingMemory(...)?");
    const BufferBacking& backing = entry->second;
    if (size == 0)
        KST_FATAL("Invalid size 0 passed to kstCopyDataIntoHostCoherentBuffer(...)");
    if (data == nullptr)
        KST_FATAL("Invalid data pointer passed to kstCopyDataIntoHostCoherentBuffer(...)");
    // Written as a subtraction because offset + size could wrap around in unsigned arithmetic and
    // pass. The first test keeps the subtraction from going below zero. For a buffer of 256 bytes,
    // offset 200 leaves 56: a size of 56 passes and 57 is refused.
    if (offset > backing.size || size > backing.size - offset)
        KST_FATAL("Can't copy " + std::to_string(size) + " bytes at offset " + std::to_string(offset) +
                  " into a buffer of " + std::to_string(backing.size) +
                  " bytes. Pass a range inside the buffer to kstCopyDataIntoHostCoherentBuffer(...)");
    // Mapped for this copy only; the memory is coherent, so no flush is needed.
    const vk::Device device(s.frameworkDevice);
    // The mapping itself begins at offset, so the copy goes to the start of the returned pointer;
    // adding the offset again would write past the range.
    void* mapped = device.mapMemory(*backing.memory, offset, size);
    std::memcpy(mapped, data, size);
    device.unmapMemory(*backing.memory);
}

void kstCopyDataIntoHostCoherentBuffer(VkBuffer buffer, const void* data, VkDeviceSize size)
{
    kstCopyDataIntoHostCoherentBuffer(buffer, 0, data, size);
}

// The caller must make sure the device has finished with the buffer, as nothing here waits for it.
void kstDestroyHostCoherentBufferAndItsBackingMemory(VkBuffer buffer)
{
    using namespace kst;
    State& s = state();
    if (!s.frameworkInitialized)
        KST_FATAL(alreadyDestroyed);
    if (buffer == VK_NULL_HANDLE)
        KST_FATAL("Invalid buffer handle passed to kstDestroyHostCoherentBufferAndItsBackingMemory(...)");
    // Erasing the entry runs the memory's unique handle, which frees the memory; the buffer itself
    // follows below. A result of 0 means that no such entry existed.
    if (s.bufferMemories.erase(buffer) == 0)
        KST_LOG_WARNING("VkDeviceMemory for the given VkBuffer not found. Are you sure that you have created this "
                        "buffer with kstCreateHostCoherentBufferWithBackingMemory(...)? Are you sure that you "
                        "haven't already destroyed this VkBuffer?");
    vkDestroyBuffer(s.frameworkDevice, buffer, nullptr);
}

VkImage kstCreateDeviceLocalImageWithBackingMemory(uint32_t width, uint32_t height, VkFormat format,
                                                   VkImageUsageFlags usage, uint32_t arrayLayers,
                                                   VkImageCreateFlags createFlags)
{
    using namespace kst;
    if (!state().frameworkInitialized)
        KST_FATAL(notInitialized);
    return createDeviceLocalImageWithBackingMemoryImpl(state().frameworkPhysicalDevice, state().frameworkDevice, width,
                                                       height, format, usage, arrayLayers, createFlags);
}

// Makes no check for a started framework and uses just the devices passed in, so it can run before
// kstInitFramework, for instance for depth images that go into its swapchain config. The image has
// one array layer and no create flags. Its memory is still registered in State, so
// kstDestroyFramework releases it if nobody did before.
VkImage kstCreateDeviceLocalImageWithBackingMemory(VkPhysicalDevice physicalDevice, VkDevice device, uint32_t width,
                                                   uint32_t height, VkFormat format, VkImageUsageFlags usage)
{
    return kst::createDeviceLocalImageWithBackingMemoryImpl(physicalDevice, device, width, height, format, usage, 1, 0);
}

// Same contract as for buffers: the device must be done with the image, and erasing the entry is
// what frees the memory.
void kstDestroyImageAndItsBackingMemory(VkImage image)
{
    using namespace kst;
    State& s = state();
    if (!s.frameworkInitialized)
        KST_FATAL(alreadyDestroyed);
    if (image == VK_NULL_HANDLE)
        KST_FATAL("Invalid image handle passed to kstDestroyImageAndItsBackingMemory(...)");
    if (s.imageMemories.erase(image) == 0)
        KST_LOG_WARNING("VkDeviceMemory for the given VkImage not found. Are you sure that you have created this "
                        "buffer with kstCreateDeviceLocalImageWithBackingMemory(...)? Are you sure that you haven't "
                        "already destroyed this VkImage?");
    vkDestroyImage(s.frameworkDevice, image, nullptr);
}

// Unlike the calls above, this registers nothing in State: the caller owns the returned memory,
// must free it and must do so before the device is destroyed. The property flags are the caller's
// choice, so the memory can be mapped only if they include host-visible or the chosen type happens
// to have it.
VkDeviceMemory kstAllocateMemoryForGivenRequirements(VkDeviceSize size, const VkMemoryRequirements& requirements,
                                                     VkMemoryPropertyFlags propertyFlags)
{
    using namespace kst;
    if (!state().frameworkInitialized)
        KST_FATAL(notInitialized);
    VkMemoryAllocateInfo allocateInfo{};
    allocateInfo.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocateInfo.allocationSize = std::max(size, requirements.size);
    allocateInfo.memoryTypeIndex = findMemoryTypeIndexOnLargestHeap(requirements, propertyFlags, size);
    VkDeviceMemory memory = VK_NULL_HANDLE;
    // The C call returns its result instead of throwing, which lets the message below include the
    // size and the requirements.
    const VkResult result = vkAllocateMemory(state().frameworkDevice, &allocateInfo, nullptr, &memory);
    if (result != VK_SUCCESS)
        KST_FATAL("Error allocating memory of size [" + std::to_string(size) + "] and " + describe(requirements) +
                  "\n    Error Code: " + to_string(result));
    return memory;
}
