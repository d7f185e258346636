#pragma once
// The features the game's device is created with: fillModeNonSolid always, samplerAnisotropy when
// the device offers it, and synchronization2 (chained) when its extension is enabled.
#include <vulkan/vulkan.h>

struct DeviceFeatureRequest {
    VkPhysicalDeviceFeatures coreFeatures{};
    VkPhysicalDeviceSynchronization2FeaturesKHR synchronization2Features{};
    bool chainSynchronization2 = false;

    // The pNext chain for VkDeviceCreateInfo; points into this object, so keep it in place.
    const void* featureChain() const { return chainSynchronization2 ? &synchronization2Features : nullptr; }
};

DeviceFeatureRequest requestDeviceFeatures(const VkPhysicalDeviceFeatures& offered, bool synchronization2Extension);
