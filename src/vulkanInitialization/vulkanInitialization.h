#pragma once
// Helpers of the game's Vulkan bring-up. They keep nothing; the name lists belong to the caller,
// which must keep every name alive as long as its list (the pointer is appended, not the text).
#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

// Each appends the name when the implementation offers it (asked twice, appended twice).
void addInstanceExtensionIfSupported(const char* name, std::vector<const char*>& extensions);
void addInstanceLayerIfSupported(const char* name, std::vector<const char*>& layers);
void addDeviceExtensionIfSupported(const char* name, VkPhysicalDevice physicalDevice,
                                   std::vector<const char*>& extensions);

VkSurfaceCapabilitiesKHR getSurfaceCapabilities(VkPhysicalDevice physicalDevice, VkSurfaceKHR surface);
// Fatal when the surface offers no format.
VkSurfaceFormatKHR selectSurfaceFormat(VkPhysicalDevice physicalDevice, VkSurfaceKHR surface);

// Index of the first device with a graphics queue family that can present; fatal when none has one.
uint32_t selectPhysicalDevice(const std::vector<VkPhysicalDevice>& physicalDevices, VkSurfaceKHR surface);
uint32_t selectPhysicalDevice(const VkPhysicalDevice* physicalDevices, uint32_t count, VkSurfaceKHR surface);
// The first graphics family of the device that can present; fatal when there is none.
uint32_t selectQueueFamily(VkPhysicalDevice physicalDevice, VkSurfaceKHR surface);
