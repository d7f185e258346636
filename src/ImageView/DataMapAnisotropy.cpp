/*
 * Caps the device's anisotropy limit at 16: a limit of 8 gives 8, one of 64 gives 16.
 */
#include "ImageView/DataMapAnisotropy.h"

#include <algorithm>

float dataMapAnisotropy(bool samplerAnisotropyEnabled, const VkPhysicalDeviceProperties& properties)
{
    if (!samplerAnisotropyEnabled || properties.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU)
        return 0.0f;
    return std::min(16.0f, properties.limits.maxSamplerAnisotropy);
}
