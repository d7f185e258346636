#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include <vulkan/vulkan.h>

// The B8G8R8A8 formats, whose red and blue bytes change places in the file.
bool storesBlueFirst(VkFormat format);

// Binary PPM (P6) of four-byte pixels: rows rowPitch bytes apart, alpha dropped.
void writePpm(std::ostream& out, const uint8_t* pixels, uint32_t width, uint32_t height, uint64_t rowPitch,
              bool blueFirst);

// Copies a swapchain image (PRESENT_SRC_KHR layout, transfer-source usage, four-byte texels) into
// "<baseName>.ppm" relative to the working directory, replacing an earlier file only with a complete one.
// The image is back in PRESENT_SRC_KHR afterwards.
void saveScreenshotPpm(std::string baseName, VkImage srcImage, uint32_t width, uint32_t height, VkFormat format,
                       VkDevice device, VkPhysicalDevice physicalDevice, VkQueue queue, uint32_t queueFamilyIndex);
