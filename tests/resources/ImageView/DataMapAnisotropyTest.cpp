/*
 * Checks the anisotropy chosen from the feature switch, the device type and the device's limit.
 * The table expects the smaller of 16 and the limit, so 64 gives 16 and 8 stays 8, and it expects
 * 0 where the feature is off or the device is a CPU.
 */
#include <gtest/gtest.h>

#include "ImageView/DataMapAnisotropy.h"

namespace {

struct AnisotropyCase {
    const char* device;
    bool featureEnabled;
    VkPhysicalDeviceType type;
    float limit;
    float expected;
};

TEST(DataMapAnisotropy, SixteenWithinTheLimitWhereEnabledOffOnCpuDevices)
{
    const AnisotropyCase cases[] = {
        {"discrete GPU", true, VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, 16.0f, 16.0f},
        {"GPU with a higher limit", true, VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, 64.0f, 16.0f},
        {"GPU with a lower limit", true, VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, 8.0f, 8.0f},
        {"GPU without the feature", false, VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, 16.0f, 0.0f},
        {"software rasterizer", true, VK_PHYSICAL_DEVICE_TYPE_CPU, 16.0f, 0.0f},
    };
    for (const AnisotropyCase& c : cases) {
        // Zeroed first, so only the two properties set below differ between cases.
        VkPhysicalDeviceProperties properties{};
        properties.deviceType = c.type;
        properties.limits.maxSamplerAnisotropy = c.limit;
        EXPECT_EQ(c.expected, dataMapAnisotropy(c.featureEnabled, properties)) << c.device;
    }
}

} // namespace
