/*
 * Validates what the caller hands to kstInitFramework and sorts out which attachments a swapchain
 * image has. checkInitArguments runs first and looks at each value alone; presentAttachments then
 * turns a composition into a list, and checkMatchesFirstImage compares that list with image 0's,
 * so that one render pass can serve all images. A failed check goes through KST_FATAL, which
 * throws, so code after a check may rely on it.
 */
#include <string>

#include "KstInitSteps.h"
#include "KstLog.h"

namespace kst {

namespace {

std::string imagePrefix(size_t imageIndex)
{
    return "KstSwapchainConfig::swapchainImages[" + std::to_string(imageIndex) + "]";
}

// A null image handle means the attachment is absent, so its other fields are not looked at. Slot
// is 0 for colour and 1 for depth and only serves the message: the depth entry of image 2 is
// reported as KstSwapchainConfig::swapchainImages[2]::imageDetails[1].
void checkDetails(const KstSwapchainImageDetails& details, size_t imageIndex, int slot)
{
    if (details.imageHandle == VK_NULL_HANDLE)
        return;
    const std::string where = imagePrefix(imageIndex) + "::imageDetails[" + std::to_string(slot) + "]";
    if (details.imageFormat == VK_FORMAT_UNDEFINED)
        KST_FATAL("Invalid VkFormat passed to kstInitFramework through " + where + "::imageFormat");
    if (details.imageUsage == 0)
        KST_FATAL("Invalid VkImageUsageFlags passed to kstInitFramework through " + where + "::imageUsage");
}

} // namespace

void checkInitArguments(VkInstance instance, VkSurfaceKHR surface, VkPhysicalDevice physicalDevice, VkDevice device,
                        VkQueue queue, const KstSwapchainConfig& swapchainConfig)
{
    if (instance == VK_NULL_HANDLE)
        KST_FATAL("Invalid VkInstance passed to kstInitFramework");
    if (surface == VK_NULL_HANDLE)
        KST_FATAL("Invalid VkSurfaceKHR passed to kstInitFramework");
    if (physicalDevice == VK_NULL_HANDLE)
        KST_FATAL("Invalid VkPhysicalDevice passed to kstInitFramework");
    if (device == VK_NULL_HANDLE)
        KST_FATAL("Invalid VkDevice passed to kstInitFramework");
    if (queue == VK_NULL_HANDLE)
        KST_FATAL("Invalid VkQueue passed to kstInitFramework");
    if (swapchainConfig.swapchainHandle == VK_NULL_HANDLE)
        KST_FATAL("Invalid VkSwapchainKHR passed to kstInitFramework");

    const VkExtent2D extent = swapchainConfig.imageExtent;
    // Zero is tested apart from the minimum below to get its own message. A width of 0 fails here,
    // 127 fails at the next test and 128 passes both.
    if (extent.width == 0 || extent.height == 0)
        KST_FATAL("Invalid VkExtent2D passed to kstInitFramework through KstSwapchainConfig::imageExtent");
    if (extent.width < 128 || extent.height < 128)
        KST_FATAL("VkExtent2D passed to kstInitFramework through KstSwapchainConfig::imageExtent are too small "
                  "(less than 128)");

    const auto& images = swapchainConfig.swapchainImages;
    if (images.empty())
        KST_FATAL("No data about swapchain images passed to kstInitFramework through "
                  "KstSwapchainConfig::swapchainImages");
    // A pass of its own, so a missing colour image anywhere is reported before a bad format or
    // usage: if image 0 has an undefined format and image 1 no colour handle, the message is about
    // image 1. It also means that only depth can be absent in the pass below.
    for (size_t i = 0; i < images.size(); ++i) {
        if (images[i].colorAttachmentImageDetails.imageHandle == VK_NULL_HANDLE)
            KST_FATAL("No/invalid color attachment image details passed to kstInitFramework through " +
                      imagePrefix(i) + "::colorAttachmentImageDetails");
    }
    for (size_t i = 0; i < images.size(); ++i) {
        checkDetails(images[i].colorAttachmentImageDetails, i, 0);
        checkDetails(images[i].depthAttachmentImageDetails, i, 1);
    }
}

// Decided by the usage bits alone, not by whether the details sit in the colour or the depth
// field; other bits may be set as well.
bool isDepthAttachment(const KstSwapchainImageDetails& details)
{
    return (details.imageUsage & VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT) != 0;
}

// The position in the result is the attachment number. Colour is added without a test because
// checkInitArguments has already refused images lacking it, so the size is 1 or 2 and a size above
// 1 means depth is present.
std::vector<KstSwapchainImageDetails> presentAttachments(const KstSwapchainFramebufferComposition& composition)
{
    std::vector<KstSwapchainImageDetails> attachments{composition.colorAttachmentImageDetails};
    if (composition.depthAttachmentImageDetails.imageHandle != VK_NULL_HANDLE)
        attachments.push_back(composition.depthAttachmentImageDetails);
    return attachments;
}

void checkMatchesFirstImage(const std::vector<KstSwapchainImageDetails>& firstImage,
                            const std::vector<KstSwapchainImageDetails>& image, size_t imageIndex)
{
    const bool firstHasDepth = firstImage.size() > 1;
    const bool hasDepth = image.size() > 1;
    // Also protects the loop below: once both lists agree on depth they have the same length, so
    // firstImage[p] is in range for each p.
    if (firstHasDepth != hasDepth)
        KST_FATAL(std::string("If one KstSwapchainFramebufferComposition entry has a valid depth image handle set, "
                              "all other KstSwapchainFramebufferComposition entries must have valid depth image "
                              "handles set, too. However, swapchainImages[0] has a ") +
                  (firstHasDepth ? "valid" : "invalid") + " handle, while swapchainImages[" +
                  std::to_string(imageIndex) + "]  has a " + (hasDepth ? "valid handle" : "invalid handle"));

    for (size_t p = 0; p < image.size(); ++p) {
        // First the swapchain image, then the attachment: element[2, 1] is the depth attachment of
        // image 2.
        const std::string element = "element[" + std::to_string(imageIndex) + ", " + std::to_string(p) + "]";
        const std::string firstElement = "element[0, " + std::to_string(p) + "]";
        if (image[p].imageFormat != firstImage[p].imageFormat)
            KST_FATAL("Corresponding KstSwapchainImageDetails::imageFormat entries must be set to the same formats! "
                      "However, " + element + " is set to " + vk::to_string(vk::Format(image[p].imageFormat)) +
                      ", while " + firstElement + " is set to " +
                      vk::to_string(vk::Format(firstImage[p].imageFormat)));
        // The whole mask must be equal, not just the attachment bit: colour attachment plus
        // transfer destination does not match colour attachment alone.
        if (image[p].imageUsage != firstImage[p].imageUsage)
            KST_FATAL("Corresponding KstSwapchainImageDetails::imageUsage entries must be set to the same values! "
                      "However, " + element + " is set to " +
                      vk::to_string(vk::ImageUsageFlags(image[p].imageUsage)) + ", while " + firstElement +
                      " is set to " + vk::to_string(vk::ImageUsageFlags(firstImage[p].imageUsage)));
    }
}

} // namespace kst
