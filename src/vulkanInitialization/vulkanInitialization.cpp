/*
 * Answers the questions the bring-up puts to Vulkan: which layers and extensions are offered, what
 * a surface supports, and which device and queue family can both draw and present. List queries
 * follow Vulkan's two-call pattern, first for the count and then for the records, and the rules
 * that pick from a list come from SelectionRules.h. A name that is not offered is just left out of
 * the caller's list, while a missing surface format, device or queue family is fatal. Device and
 * queue family are chosen through the same search, so for one surface both choices rest on the
 * same test.
 */
#include "vulkanInitialization.h"

#include <algorithm>
#include <optional>

#include "KstLog.h"
#include "vulkanInitialization/SelectionRules.h"

namespace {

// The two-call enumeration: a failed count or record query is reported and yields nothing.
template <class Record, class Query> std::optional<std::vector<Record>> enumerate(Query query)
{
    uint32_t count = 0;
    VkResult result = query(&count, nullptr);
    KST_CHECK_VK_ON_FAILURE(result);
    // Vulkan's error codes are negative. VK_INCOMPLETE is positive and passes, so a list that grew
    // between the two calls still yields the records that fitted.
    if (result < 0)
        return std::nullopt;
    std::vector<Record> records(count, Record{});
    result = query(&count, records.data());
    KST_CHECK_VK_ON_FAILURE(result);
    if (result < 0)
        return std::nullopt;
    // The second call sets count to the number of records it wrote. If 5 were counted and 4
    // written, this drops the zeroed fifth.
    records.resize(count);
    return records;
}

// A failed query (nullopt) ends like a name that is not offered: the list stays as it was.
template <class Record> void appendIfOffered(const std::optional<std::vector<Record>>& offered, const char* name,
                                             std::vector<const char*>& list)
{
    if (offered && isOffered(*offered, name))
        list.push_back(name);
}

std::vector<VkQueueFamilyProperties> queueFamiliesOf(VkPhysicalDevice physicalDevice)
{
    uint32_t count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count, VkQueueFamilyProperties{});
    vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &count, families.data());
    families.resize(count);
    return families;
}

// Presentation support depends on the surface as well as the family, so each family the search
// asks about is queried against this surface.
std::optional<uint32_t> graphicsPresentFamilyOf(VkPhysicalDevice physicalDevice, VkSurfaceKHR surface)
{
    return findGraphicsPresentFamily(queueFamiliesOf(physicalDevice), [&](uint32_t family) {
        // The result code is not looked at: support counts only when the call set it.
        VkBool32 supported = VK_FALSE;
        vkGetPhysicalDeviceSurfaceSupportKHR(physicalDevice, family, surface, &supported);
        return supported == VK_TRUE;
    });
}

} // namespace

void addInstanceExtensionIfSupported(const char* name, std::vector<const char*>& extensions)
{
    // The null layer name asks for the extensions of the implementation itself and of implicitly
    // enabled layers. The lambda binds it so that enumerate sees just the count and the records.
    appendIfOffered(enumerate<VkExtensionProperties>([](uint32_t* count, VkExtensionProperties* records) {
                        return vkEnumerateInstanceExtensionProperties(nullptr, count, records);
                    }),
                    name, extensions);
}

void addInstanceLayerIfSupported(const char* name, std::vector<const char*>& layers)
{
    appendIfOffered(enumerate<VkLayerProperties>(vkEnumerateInstanceLayerProperties), name, layers);
}

void addDeviceExtensionIfSupported(const char* name, VkPhysicalDevice physicalDevice,
                                   std::vector<const char*>& extensions)
{
    appendIfOffered(enumerate<VkExtensionProperties>([physicalDevice](uint32_t* count, VkExtensionProperties* records) {
                        return vkEnumerateDeviceExtensionProperties(physicalDevice, nullptr, count, records);
                    }),
                    name, extensions);
}

VkSurfaceCapabilitiesKHR getSurfaceCapabilities(VkPhysicalDevice physicalDevice, VkSurfaceKHR surface)
{
    // Starts zeroed, so if the query fails and the run goes on, the caller reads zeros rather than
    // indeterminate values.
    VkSurfaceCapabilitiesKHR capabilities{};
    KST_CHECK_VK_ON_FAILURE(vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physicalDevice, surface, &capabilities));
    return capabilities;
}

VkSurfaceFormatKHR selectSurfaceFormat(VkPhysicalDevice physicalDevice, VkSurfaceKHR surface)
{
    // A failed query goes on with what it has.
    uint32_t count = 0;
    KST_CHECK_VK_ON_FAILURE(vkGetPhysicalDeviceSurfaceFormatsKHR(physicalDevice, surface, &count, nullptr));
    std::vector<VkSurfaceFormatKHR> formats(count, VkSurfaceFormatKHR{});
    KST_CHECK_VK_ON_FAILURE(vkGetPhysicalDeviceSurfaceFormatsKHR(physicalDevice, surface, &count, formats.data()));
    // The minimum lets the list shrink but not grow, so no zeroed format is added to the choice: 5
    // counted and 3 written leaves 3.
    formats.resize(std::min<size_t>(count, formats.size()));
    if (formats.empty())
        KST_FATAL("Unable to find supported surface formats.");
    return chooseSurfaceFormat(formats);
}

uint32_t selectPhysicalDevice(const std::vector<VkPhysicalDevice>& physicalDevices, VkSurfaceKHR surface)
{
    return selectPhysicalDevice(physicalDevices.data(), static_cast<uint32_t>(physicalDevices.size()), surface);
}

uint32_t selectPhysicalDevice(const VkPhysicalDevice* physicalDevices, uint32_t count, VkSurfaceKHR surface)
{
    // The order of the array decides: if device 0 has no fitting family and devices 1 and 2 do,
    // the result is 1. It is an index into the caller's array, not a handle.
    for (uint32_t index = 0; index < count; ++index) {
        if (graphicsPresentFamilyOf(physicalDevices[index], surface))
            return index;
    }
    // No value is returned after this, so the function relies on KST_FATAL not coming back. An
    // empty array ends here too.
    KST_FATAL("Unable to find a suitable physical device that supports graphics and presentation on the same queue.");
}

uint32_t selectQueueFamily(VkPhysicalDevice physicalDevice, VkSurfaceKHR surface)
{
    // Repeats the search that selectPhysicalDevice made, so a device chosen there for the same
    // surface is expected to have a family here.
    const std::optional<uint32_t> family = graphicsPresentFamilyOf(physicalDevice, surface);
    if (!family)
        KST_FATAL("Unable to find a suitable queue family that supports graphics and presentation on the same queue.");
    return *family;
}
