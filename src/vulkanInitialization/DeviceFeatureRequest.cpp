#include "vulkanInitialization/DeviceFeatureRequest.h"

DeviceFeatureRequest requestDeviceFeatures(const VkPhysicalDeviceFeatures& offered, bool synchronization2Extension)
{
    DeviceFeatureRequest request;
    request.coreFeatures.fillModeNonSolid = VK_TRUE;
    // The metallic and normal-map samplers are anisotropic; Vulkan allows that only with this feature.
    request.coreFeatures.samplerAnisotropy = offered.samplerAnisotropy;
    request.synchronization2Features.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_SYNCHRONIZATION_2_FEATURES_KHR;
    request.synchronization2Features.synchronization2 = VK_TRUE;
    request.chainSynchronization2 = synchronization2Extension;
    return request;
}
