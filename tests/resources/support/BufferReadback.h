#pragma once
// Copies the first `size` bytes of a buffer (with transfer-source use) to the host through the GPU. The copy
// region is exactly `size` bytes, so a smaller buffer shows up as a validation error.
#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

#include "VulkanBringUp.h"

std::vector<uint8_t> readBufferBytes(const VulkanBringUp& vulkan, VkCommandPool pool, VkBuffer buffer,
                                     VkDeviceSize size);
