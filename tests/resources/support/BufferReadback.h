#pragma once
// Reading what the GPU wrote back on the host.
#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

#include "vulkanInitialization/VulkanBringUp.h"

// A transfer-destination buffer in host-visible, host-coherent memory, for the GPU to copy results into.
class ReadbackBuffer {
public:
    ReadbackBuffer(const VulkanBringUp& vulkan, VkDeviceSize size);
    ~ReadbackBuffer();
    ReadbackBuffer(const ReadbackBuffer&) = delete;
    ReadbackBuffer& operator=(const ReadbackBuffer&) = delete;

    VkBuffer buffer() const { return buffer_; }
    // The first `size` bytes, once the copy into the buffer is visible to the host.
    void read(void* destination, VkDeviceSize size) const;

private:
    VkDevice device_;
    VkBuffer buffer_ = VK_NULL_HANDLE;
    VkDeviceMemory memory_ = VK_NULL_HANDLE;
};

// Copies the first `size` bytes of a buffer (with transfer-source use) to the host through the GPU. The copy
// region is exactly `size` bytes, so a smaller buffer shows up as a validation error.
std::vector<uint8_t> readBufferBytes(const VulkanBringUp& vulkan, VkCommandPool pool, VkBuffer buffer,
                                     VkDeviceSize size);
