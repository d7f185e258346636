/*
 * Creates the game's Vulkan objects, from the instance to the swapchain and its depth image, and
 * collects them in one VulkanBringUp. Each step reads fields that earlier steps filled, so the
 * order in bringUpVulkan is fixed: the surface needs the instance, the choice of device needs the
 * surface, and the swapchain needs both. Failed creation ends in KST_FATAL. Two globals record
 * whether the synchronization2 barrier can be used and through which pointer; bring-up and
 * teardown both clear them. The depth image has its own destroy function, which has to run before
 * tearDownVulkan.
 */
#include "vulkanInitialization/VulkanBringUp.h"

#include <cstring>
#include <string>

#include <GLFW/glfw3.h>

#include "vulkanInitialization/DeviceFeatureRequest.h"
#include "KstLog.h"
#include "vulkanInitialization/SwapchainDescription.h"
#include "vulkanInitialization/SelectionRules.h"
#include "vulkanInitialization/vulkanInitialization.h"

// After bring-up this is true only if the extension was enabled and its barrier function was
// found, so a caller that tests it may use the pointer below.
bool synchronization2Enabled = false;
// Fetched for one particular device, and not to be called once that device is destroyed.
PFN_vkCmdPipelineBarrier2KHR pfnCmdPipelineBarrier2 = nullptr;

namespace {

// The application name is the game's own title, not the window title setting.
constexpr const char* applicationName = "Brindlewick";
constexpr uint32_t applicationVersion = 0xF9C09013;
constexpr const char* engineName = "HALVO_VK_Library";
constexpr uint32_t engineVersion = 0xF9C09001;

// With a count of 0 the names are not touched, so they may then be null.
void addEach(const char* const* names, uint32_t count, std::vector<const char*>& extensions)
{
    for (uint32_t i = 0; i < count; ++i)
        addInstanceExtensionIfSupported(names[i], extensions);
}

VkInstance createInstance()
{
    std::vector<const char*> extensions;
    uint32_t count = 0;
    const char** glfwExtensions = glfwGetRequiredInstanceExtensions(&count);
    // GLFW returns null when it cannot offer surfaces for Vulkan; the count is then forced to 0.
    // The variable is free for reuse in the next query, as addEach takes it by value.
    addEach(glfwExtensions, glfwExtensions ? count : 0, extensions);
    const char** frameworkExtensions = kstGetRequiredInstanceExtensions(&count);
    addEach(frameworkExtensions, count, extensions);

    std::vector<const char*> layers;
    addInstanceLayerIfSupported("VK_LAYER_KHRONOS_validation", layers);

    VkApplicationInfo application{};

    application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    application.pApplicationName = applicationName;
    application.applicationVersion = applicationVersion;
    application.pEngineName = engineName;
    application.engineVersion = engineVersion;
    // At 1.1 synchronization2 is not part of the core API, which is why createDevice asks for it
    // as an extension.
    application.apiVersion = VK_API_VERSION_1_1;

    VkInstanceCreateInfo createInfo{};

    createInfo.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    createInfo.pApplicationInfo = &application;
    createInfo.enabledLayerCount = static_cast<uint32_t>(layers.size());
    // The create info only borrows these arrays and the application record; all of them live until
    // vkCreateInstance returns.
    createInfo.ppEnabledLayerNames = layers.data();
    createInfo.enabledExtensionCount = static_cast<uint32_t>(extensions.size());
    createInfo.ppEnabledExtensionNames = extensions.data();

    VkInstance instance = VK_NULL_HANDLE;
    const VkResult result = vkCreateInstance(&createInfo, nullptr, &instance);
    KST_CHECK_VK(result);
    // A null handle counts as failure even when the result reports success, so later steps can
    // rely on the returned instance.
    if (result != VK_SUCCESS || instance == VK_NULL_HANDLE)
        KST_FATAL("No VkInstance created or handle not assigned.");
    return instance;
}

// Has to come before the choice of device and queue family, since support for presenting is a
// property of the two together with a surface. GLFW requires a window that was created without an
// OpenGL context.
VkSurfaceKHR createSurface(VkInstance instance, GLFWwindow* window)
{
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    const VkResult result = glfwCreateWindowSurface(instance, window, nullptr, &surface);
    KST_CHECK_VK(result);
    if (result != VK_SUCCESS || surface == VK_NULL_HANDLE)
        KST_FATAL("No VkSurfaceKHR created or handle not assigned.");
    return surface;
}

VkPhysicalDevice pickPhysicalDevice(VkInstance instance, VkSurfaceKHR surface)
{
    uint32_t count = 0;
    vkEnumeratePhysicalDevices(instance, &count, nullptr);
    if (count == 0)
        KST_FATAL("Vulkan does not recognize any physical devices.");
    // The first enumeration only gave the count; the second fills the list. Entries start as null,
    // so one that is not filled in can be recognised below.
    std::vector<VkPhysicalDevice> physicalDevices(count, VK_NULL_HANDLE);
    vkEnumeratePhysicalDevices(instance, &count, physicalDevices.data());
    const uint32_t index = selectPhysicalDevice(physicalDevices, surface);
    // The bounds test comes first, so an index beyond the list is never used to read from it.
    if (index >= physicalDevices.size() || physicalDevices[index] == VK_NULL_HANDLE)
        KST_FATAL("No VkPhysicalDevice selected or handle not assigned.");
    return physicalDevices[index];
}

uint32_t pickQueueFamily(VkPhysicalDevice physicalDevice, VkSurfaceKHR surface)
{
    const uint32_t family = selectQueueFamily(physicalDevice, surface);
    uint32_t familyCount = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &familyCount, nullptr);
    // Valid indices run from 0 to familyCount - 1: with 3 families, 2 passes and 3 is fatal, as is
    // a huge value such as UINT32_MAX.
    if (family >= familyCount)
        KST_FATAL("Invalid queue family index selected.");
    return family;
}

// Compares the text, because the list holds pointers and equal names may lie at different
// addresses.
bool holdsName(const std::vector<const char*>& names, const char* name)
{
    for (const char* candidate : names) {
        if (std::strcmp(candidate, name) == 0)
            return true;
    }
    return false;
}

// Reads physicalDevice and queueFamilyIndex, and fills device, queue and samplerAnisotropyEnabled
// as well as the two globals at the top.
void createDevice(VulkanBringUp& vulkan)
{
    const float queuePriority = 1.0f;
    VkDeviceQueueCreateInfo queueRequest{};
    queueRequest.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
    queueRequest.queueFamilyIndex = vulkan.queueFamilyIndex;
    queueRequest.queueCount = 1;
    queueRequest.pQueuePriorities = &queuePriority;

    std::vector<const char*> extensions;
    addDeviceExtensionIfSupported("VK_KHR_swapchain", vulkan.physicalDevice, extensions);
    addDeviceExtensionIfSupported("VK_KHR_synchronization2", vulkan.physicalDevice, extensions);
    addDeviceExtensionIfSupported("VK_KHR_create_renderpass2", vulkan.physicalDevice, extensions);
    // Asks the list that is handed to vkCreateDevice, so the flag tells what is being enabled, not
    // just what was wanted.
    synchronization2Enabled = holdsName(extensions, "VK_KHR_synchronization2");

    VkPhysicalDeviceFeatures offered{};
    vkGetPhysicalDeviceFeatures(vulkan.physicalDevice, &offered);
    const DeviceFeatureRequest features = requestDeviceFeatures(offered, synchronization2Enabled);
    // Samplers may turn on anisotropy only when this is true; otherwise the device was created
    // without the feature.
    vulkan.samplerAnisotropyEnabled = features.coreFeatures.samplerAnisotropy == VK_TRUE;

    VkDeviceCreateInfo createInfo{};

    createInfo.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    // Points into features, which therefore has to stay in place until vkCreateDevice returns.
    // Without the extension the chain is null, because its feature struct may only be passed along
    // with it.
    createInfo.pNext = features.featureChain();
    createInfo.queueCreateInfoCount = 1;
    createInfo.pQueueCreateInfos = &queueRequest;
    createInfo.enabledExtensionCount = static_cast<uint32_t>(extensions.size());
    createInfo.ppEnabledExtensionNames = extensions.data();
    createInfo.pEnabledFeatures = &features.coreFeatures;

    const VkResult result = vkCreateDevice(vulkan.physicalDevice, &createInfo, nullptr, &vulkan.device);
    KST_CHECK_VK(result);
    if (result != VK_SUCCESS || vulkan.device == VK_NULL_HANDLE)
        KST_FATAL("No VkDevice created or handle not assigned.");

    if (synchronization2Enabled) {
        // An extension's device function has to be looked up by name. If the lookup gives null,
        // the flag is withdrawn, so that it never promises a barrier that cannot be called.
        pfnCmdPipelineBarrier2 = reinterpret_cast<PFN_vkCmdPipelineBarrier2KHR>(
            vkGetDeviceProcAddr(vulkan.device, "vkCmdPipelineBarrier2KHR"));
        synchronization2Enabled = pfnCmdPipelineBarrier2 != nullptr;
    }

    // Index 0 is the only valid one, since a single queue was requested from this family.
    vkGetDeviceQueue(vulkan.device, vulkan.queueFamilyIndex, 0, &vulkan.queue);
    if (vulkan.queue == VK_NULL_HANDLE)
        KST_FATAL("No VkQueue selected or handle not assigned.");
    KST_LOG("Subtask 1.7 done.");
}

// Formats a size for the messages below, such as "800 x 600".
std::string describeExtent(VkExtent2D extent)
{
    return std::to_string(extent.width) + " x " + std::to_string(extent.height);
}

// A size that no window could be given (the window system may have cut it to 16 bits), or that the device
// cannot draw at, would make an invalid swapchain or framebuffer, on which drivers crash or hang.
void requireDrawableWindowSize(VkExtent2D configured, const VkSurfaceCapabilitiesKHR& capabilities,
                               VkPhysicalDevice physicalDevice)
{
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(physicalDevice, &properties);
    const VkExtent2D largest = largestDrawableExtent(properties.limits);
    // Sizes equal to the limits pass. A drawable size that the surface does not support also
    // returns here without an error; chooseSwapchainExtents deals with it afterwards.
    if (configured.width <= largest.width && configured.height <= largest.height)
        return;
    // Both remaining cases are fatal and differ only in the message: the surface's range is named
    // when the size breaks that as well, otherwise the device's own limit.
    if (!extentFitsSurface(configured, capabilities))
        KST_FATAL("The window size " + describeExtent(configured) +
                  " from the window settings lies outside the extents the surface supports, " +
                  describeExtent(capabilities.minImageExtent) + " to " + describeExtent(capabilities.maxImageExtent));
    KST_FATAL("The window size " + describeExtent(configured) +
              " from the window settings is larger than the device can draw, at most " + describeExtent(largest));
}

// On entry swapchainExtent holds the configured size; on return it holds the size to draw at,
// which may be smaller. Needs the device, the surface and the queue family.
void createSwapchain(VulkanBringUp& vulkan)
{
    vulkan.surfaceFormat = selectSurfaceFormat(vulkan.physicalDevice, vulkan.surface);
    const VkSurfaceCapabilitiesKHR capabilities = getSurfaceCapabilities(vulkan.physicalDevice, vulkan.surface);
    vulkan.swapchainUsage = chooseSwapchainUsage(capabilities);
    // Runs before swapchainExtent is replaced below, so that the check and its messages concern
    // the configured size.
    requireDrawableWindowSize(vulkan.swapchainExtent, capabilities, vulkan.physicalDevice);
    // Where the surface cannot take the settings' size (a fullscreen window on a monitor of another size), the
    // images take the surface's; the framework still draws at the settings' size and warns that they differ.
    const SwapchainExtents extents = chooseSwapchainExtents(vulkan.swapchainExtent, capabilities);
    vulkan.swapchainImageExtent = extents.images;
    vulkan.swapchainExtent = extents.drawn;

    VkSwapchainCreateInfoKHR createInfo{};

    createInfo.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
    createInfo.surface = vulkan.surface;
    // This is a lower bound: the driver may create more images, so their number is queried after
    // creation.
    createInfo.minImageCount = capabilities.minImageCount;
    createInfo.imageFormat = vulkan.surfaceFormat.format;
    createInfo.imageColorSpace = vulkan.surfaceFormat.colorSpace;
    createInfo.imageExtent = vulkan.swapchainImageExtent;
    createInfo.imageArrayLayers = 1;
    createInfo.imageUsage = vulkan.swapchainUsage;
    // With exclusive sharing Vulkan ignores the two family fields that follow.
    createInfo.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    createInfo.queueFamilyIndexCount = 1;
    createInfo.pQueueFamilyIndices = &vulkan.queueFamilyIndex;
    createInfo.preTransform = capabilities.currentTransform;
    createInfo.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    // FIFO is the one mode that Vulkan requires of every surface that can present, so no query is
    // needed. It presents in step with the display's refresh.
    createInfo.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    createInfo.clipped = VK_TRUE;

    const VkResult result = vkCreateSwapchainKHR(vulkan.device, &createInfo, nullptr, &vulkan.swapchain);
    KST_CHECK_VK(result);
    if (result != VK_SUCCESS || vulkan.swapchain == VK_NULL_HANDLE)
        KST_FATAL("No VkSwapchainKHR created or handle not assigned.");

    uint32_t count = 0;
    vkGetSwapchainImagesKHR(vulkan.device, vulkan.swapchain, &count, nullptr);
    vulkan.swapchainImages.assign(count, VK_NULL_HANDLE);
    vkGetSwapchainImagesKHR(vulkan.device, vulkan.swapchain, &count, vulkan.swapchainImages.data());
    // The second query writes back how many handles it delivered; the list is cut to that, so no
    // null entries remain at its end.
    vulkan.swapchainImages.resize(count);
}

} // namespace

VulkanBringUp bringUpVulkan(GLFWwindow* window, int width, int height, bool depthTest)
{
    // Clears what an earlier bring-up may have left, since createDevice sets the pointer only when
    // the new device has the extension.
    synchronization2Enabled = false;
    pfnCmdPipelineBarrier2 = nullptr;

    VulkanBringUp vulkan;
    // A negative size turns into a huge unsigned one, -1 into 4294967295, which
    // requireDrawableWindowSize then refuses.
    vulkan.swapchainExtent = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    vulkan.instance = createInstance();
    vulkan.surface = createSurface(vulkan.instance, window);
    vulkan.physicalDevice = pickPhysicalDevice(vulkan.instance, vulkan.surface);
    vulkan.queueFamilyIndex = pickQueueFamily(vulkan.physicalDevice, vulkan.surface);
    createDevice(vulkan);
    createSwapchain(vulkan);
    // Sized by the extent drawn at, not by the swapchain's images, so this has to follow
    // createSwapchain, which settles that extent. It is created even with depthTest off, when
    // describeSwapchain leaves it out, and has to be destroyed in either case.
    vulkan.depthImage =
        kstCreateDeviceLocalImageWithBackingMemory(vulkan.physicalDevice, vulkan.device, vulkan.swapchainExtent.width,
                                                   vulkan.swapchainExtent.height, swapchainDepthFormat,
                                                   VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT);
    vulkan.swapchainConfig =
        describeSwapchain(vulkan.swapchain, vulkan.swapchainExtent, vulkan.swapchainImages, vulkan.surfaceFormat.format,
                          vulkan.swapchainUsage, vulkan.depthImage, depthTest);
    return vulkan;
}

// Must run while the device still exists. Clearing the handle makes a second call do nothing.
void destroySwapchainDepthImage(VulkanBringUp& vulkan)
{
    if (vulkan.depthImage == VK_NULL_HANDLE)
        return;
    kstDestroyImageAndItsBackingMemory(vulkan.depthImage);
    vulkan.depthImage = VK_NULL_HANDLE;
}

// Destroys in reverse order of creation: the swapchain before its device and surface, and the
// surface before its instance. The GPU must have finished with these objects, and other objects
// made from the device have to be gone already.
void tearDownVulkan(VulkanBringUp& vulkan)
{
    vkDestroySwapchainKHR(vulkan.device, vulkan.swapchain, nullptr);
    vkDestroyDevice(vulkan.device, nullptr);
    vkDestroySurfaceKHR(vulkan.instance, vulkan.surface, nullptr);
    vkDestroyInstance(vulkan.instance, nullptr);
    // Nulls all handles, the depth image's included, so destroySwapchainDepthImage finds nothing
    // to release if it is called only after this.
    vulkan = VulkanBringUp{};
    synchronization2Enabled = false;
    pfnCmdPipelineBarrier2 = nullptr;
}
