/*
 * Passes start-up and shutdown straight to the kst functions, handing back kstInitFramework's
 * result as a bool.
 */
#include "FrameworkLifecycle.h"

bool initFramework(VkInstance instance, VkSurfaceKHR surface, VkPhysicalDevice physicalDevice, VkDevice device,
                   VkQueue queue, const KstSwapchainConfig& swapchainConfig)
{
    return kstInitFramework(instance, surface, physicalDevice, device, queue, swapchainConfig);
}

void destroyFramework()
{
    kstDestroyFramework();
}
