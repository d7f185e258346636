#pragma once
// The entry point's start and end of the framework, once per run.
#include "VulkanKestrel.h"

bool initFramework(VkInstance instance, VkSurfaceKHR surface, VkPhysicalDevice physicalDevice, VkDevice device,
                   VkQueue queue, const KstSwapchainConfig& swapchainConfig);
void destroyFramework();
