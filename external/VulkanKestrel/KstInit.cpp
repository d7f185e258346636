/*
 * Starts and ends the framework. kstInitFramework checks its arguments, copies the caller's
 * handles into the shared State, then builds on them in turn: debug messenger, attachment views
 * and render pass, framebuffers, synchronisation objects, glslang and the command pool. Later
 * steps read what earlier ones stored, so the order matters. The new objects are held as raw
 * handles, which kstDestroyFramework destroys once the device is idle; the instance, surface,
 * device and swapchain stay the caller's to destroy.
 */
#include <iostream>

#include <glslang/Include/glslang_c_interface.h>

#include "KstInitSteps.h"
#include "KstLog.h"
#include "KstPipelineInternal.h"
#include "KstState.h"

namespace kst {

namespace {

// Both entry points belong to an extension, so they are looked up on the instance, and the lookup
// gives null when the extension is not enabled. The destroy pointer is kept in State for
// kstDestroyFramework, which calls it only if a messenger was made.
void createDebugMessenger(State& s)
{
    const auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(s.frameworkInstance, "vkCreateDebugUtilsMessengerEXT"));
    s.destroyDebugMessenger = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(s.frameworkInstance, "vkDestroyDebugUtilsMessengerEXT"));
    if (create == nullptr)
        return; // VK_EXT_debug_utils is not enabled on the instance

    const VkDebugUtilsMessengerCreateInfoEXT createInfo = debugMessengerCreateInfo();
    const VkResult result = create(s.frameworkInstance, &createInfo, nullptr, &s.debugMessenger);
    // The C entry point reports failure through its result; throwing vk::SystemError makes it fail
    // the same way as the vk:: calls in the later steps.
    if (result != VK_SUCCESS)
        throw vk::SystemError(vk::make_error_code(vk::Result(result)), "vkCreateDebugUtilsMessengerEXT");
}

// Only a warning: the configured extent stays in force.
void warnOnSurfaceExtentMismatch(const State& s)
{
    const vk::SurfaceCapabilitiesKHR capabilities =
        vk::PhysicalDevice(s.frameworkPhysicalDevice).getSurfaceCapabilitiesKHR(s.frameworkSurface);
    const VkExtent2D configured = s.swapchainExtent;
    const vk::Extent2D current = capabilities.currentExtent;
    if (current.width == configured.width && current.height == configured.height)
        return;
    std::cout << levelPrefix(LogLevel::Warning) << "Swapchain config's extents[" << configured.width << "x"
              << configured.height << "] do not match the surface capabilities' extents[" << current.width << "x"
              << current.height << "]" << sourceTail(__FILE__, __LINE__) << '\n';
}

// The view covers mip level 0 and array layer 0 only. The aspect follows the usage bits, so an
// image with the depth-stencil bit gets a depth view without the stencil aspect.
VkImageView createAttachmentView(vk::Device device, const KstSwapchainImageDetails& details)
{
    const auto aspect = isDepthAttachment(details) ? vk::ImageAspectFlagBits::eDepth : vk::ImageAspectFlagBits::eColor;
    const auto createInfo = vk::ImageViewCreateInfo{}
                                .setImage(details.imageHandle)
                                .setViewType(vk::ImageViewType::e2D)
                                .setFormat(vk::Format(details.imageFormat))
                                .setSubresourceRange({aspect, 0, 1, 0, 1});
    return device.createImageView(createInfo);
}

// Outer index i of attachmentViews and clearValuesPerImage is the swapchain image; the inner index
// is the attachment, 0 for colour and 1 for depth. Framebuffers and clear values are matched to
// the render pass by that inner position, so all three must keep the order of presentAttachments.
void createAttachmentViewsAndRenderPass(State& s)
{
    const vk::Device device(s.frameworkDevice);
    const auto firstImage = presentAttachments(s.swapchainCompositions.front());
    s.attachmentViews.assign(s.swapchainCompositions.size(), {});
    s.clearValuesPerImage.clear(); // a second start must not append to the first one's values
    for (size_t i = 0; i < s.swapchainCompositions.size(); ++i) {
        const auto attachments = presentAttachments(s.swapchainCompositions[i]);
        // Runs before this image's views are made. Image 0 is compared with itself and passes.
        checkMatchesFirstImage(firstImage, attachments, i);
        s.clearValuesPerImage.emplace_back();
        for (const KstSwapchainImageDetails& attachment : attachments) {
            s.attachmentViews[i].push_back(createAttachmentView(device, attachment));
            s.clearValuesPerImage.back().push_back(attachment.clearValue);
        }
    }

    // Image 0 can stand for all of them because the loop above has ended the start on any
    // difference in attachments, formats or usages.
    const FrameworkRenderPass renderPass = createFrameworkRenderPass(device, firstImage);
    s.frameworkRenderPass = renderPass.renderPass;
    s.hasDepthAttachment = renderPass.hasDepthAttachment;
    s.acquireWaitStageMask = renderPass.acquireWaitStageMask;
}

void createFramebuffers(State& s)
{
    const vk::Device device(s.frameworkDevice);
    for (const std::vector<VkImageView>& views : s.attachmentViews) {
        const std::vector<vk::ImageView> attachments(views.begin(), views.end());
        const auto createInfo = vk::FramebufferCreateInfo{}
                                    .setRenderPass(s.frameworkRenderPass)
                                    .setAttachments(attachments)
                                    .setWidth(s.swapchainExtent.width)
                                    .setHeight(s.swapchainExtent.height)
                                    .setLayers(1);
        // release() hands the framebuffer over to State as a raw handle; from here on
        // kstDestroyFramework has to destroy it. The semaphores and fences below are handed over
        // likewise.
        s.swapchainFramebuffers.push_back(device.createFramebufferUnique(createInfo).release());
    }
}

void createFrameSynchronisation(State& s)
{
    const vk::Device device(s.frameworkDevice);
    for (int32_t slot = 0; slot < frameSlotCount; ++slot) {
        s.imageAvailableSemaphores[slot] = device.createSemaphoreUnique({}).release();
        // Created signalled, so that a wait on a slot that has never been submitted returns at
        // once instead of blocking forever.
        s.frameFences[slot] = device.createFenceUnique({vk::FenceCreateFlagBits::eSignaled}).release();
    }
    // Counted by swapchain image, not by frame slot: with 3 images there are 3 of these, whatever
    // frameSlotCount is.
    for (size_t image = 0; image < s.swapchainCompositions.size(); ++image)
        s.renderFinishedSemaphores.push_back(device.createSemaphoreUnique({}).release());
}

// Decision: nothing outlives the device. Whatever the game left registered goes now, memory first.
void destroyRegisteredBuffersAndImages(State& s)
{
    for (auto& [buffer, backing] : s.bufferMemories) {
        // The device is taken from the memory handle, not from State, because one overload of
        // kstCreateDeviceLocalImageWithBackingMemory registers images made on a device its caller
        // names. The buffer loop follows the same pattern.
        const vk::Device device = backing.memory.getOwner();
        backing.memory.reset();
        device.destroyBuffer(buffer);
    }
    s.bufferMemories.clear();
    for (auto& [image, memory] : s.imageMemories) {
        const vk::Device device = memory.getOwner();
        memory.reset();
        device.destroyImage(image);
    }
    s.imageMemories.clear();
}

} // namespace

} // namespace kst

const char** kstGetRequiredInstanceExtensions(uint32_t* count)
{
    // Static, so the returned pointer stays valid after the call; the caller must not free it. The
    // count written below must equal the number of entries.
    static const char* extensions[] = {"VK_EXT_debug_utils"};
    *count = 1;
    return extensions;
}

bool kstInitFramework(VkInstance instance, VkSurfaceKHR surface, VkPhysicalDevice physicalDevice, VkDevice device,
                      VkQueue queue, const KstSwapchainConfig& swapchainConfig)
{
    using namespace kst;
    checkInitArguments(instance, surface, physicalDevice, device, queue, swapchainConfig);

    State& s = state();
    s.frameworkInstance = instance;
    s.frameworkSurface = surface;
    s.frameworkPhysicalDevice = physicalDevice;
    s.frameworkDevice = device;
    s.frameworkQueue = queue;
    s.frameworkSwapchain = swapchainConfig.swapchainHandle;
    s.swapchainExtent = swapchainConfig.imageExtent;
    s.swapchainCompositions = swapchainConfig.swapchainImages;

    // The messenger comes first so that validation messages raised by the steps below already
    // reach it.
    createDebugMessenger(s);
    warnOnSurfaceExtentMismatch(s);
    createAttachmentViewsAndRenderPass(s);
    createFramebuffers(s);
    createFrameSynchronisation(s);
    s.frameCounter = -1;
    // No valid slot, since slots run from 0 to frameSlotCount - 1: no frame has begun yet.
    s.frameSlot = -1;
    glslang_initialize_process();
    // Transient tells the driver that the command buffers are short-lived. Without the reset flag
    // they can't be reset one by one, only freed or reset with the whole pool.
    s.frameworkCommandPool =
        vk::Device(device)
            .createCommandPoolUnique({vk::CommandPoolCreateFlagBits::eTransient, frameworkQueueFamilyIndex})
            .release();
    // Set last, so the calls that test this flag refuse to run until every step above has
    // succeeded.
    s.frameworkInitialized = true;
    return true;
}

VkDevice kstGetDevice()
{
    return kst::state().frameworkDevice;
}

// Needs a completed kstInitFramework; a second call in a row is fatal because the first one clears
// the flag. Objects go before the things they were made from or refer to.
void kstDestroyFramework()
{
    using namespace kst;
    State& s = state();
    if (!s.frameworkInitialized)
        KST_FATAL("Framework not initialized. Ensure to not invoke kstDestroyFramework beforehand!");
    const vk::Device device(s.frameworkDevice);
    // Vulkan forbids destroying objects that pending work still uses, so the device must finish
    // before anything below runs.
    device.waitIdle();
    s.frameworkInitialized = false;

    // Freed while their pool still exists; emptying the list leaves no stale handles for a later
    // start.
    while (!s.recordedCommandBuffers.empty()) {
        device.freeCommandBuffers(s.frameworkCommandPool, vk::CommandBuffer(s.recordedCommandBuffers.back()));
        s.recordedCommandBuffers.pop_back();
    }
    destroyDeferredPipelines();
    destroyRegisteredBuffersAndImages(s);
    destroyAllPipelineLayouts();
    device.destroyCommandPool(s.frameworkCommandPool);
    s.frameworkCommandPool = VK_NULL_HANDLE;
    glslang_finalize_process();

    for (int32_t slot = 0; slot < frameSlotCount; ++slot) {
        device.destroyFence(s.frameFences[slot]);
        s.frameFences[slot] = VK_NULL_HANDLE;
    }
    for (VkSemaphore renderFinished : s.renderFinishedSemaphores)
        device.destroySemaphore(renderFinished);
    s.renderFinishedSemaphores.clear();
    for (int32_t slot = 0; slot < frameSlotCount; ++slot) {
        device.destroySemaphore(s.imageAvailableSemaphores[slot]);
        s.imageAvailableSemaphores[slot] = VK_NULL_HANDLE;
    }
    // Framebuffers refer to the render pass and the image views, so they go before both.
    for (VkFramebuffer framebuffer : s.swapchainFramebuffers)
        device.destroyFramebuffer(framebuffer);
    s.swapchainFramebuffers.clear();
    device.destroyRenderPass(s.frameworkRenderPass);
    s.frameworkRenderPass = VK_NULL_HANDLE;
    for (const std::vector<VkImageView>& views : s.attachmentViews)
        for (VkImageView view : views)
            device.destroyImageView(view);
    s.attachmentViews.clear();
    // Last, so that messages about the destruction above are still reported. The handle is null
    // when the extension was not enabled, and then the destroy pointer must not be called.
    if (s.debugMessenger != VK_NULL_HANDLE) {
        s.destroyDebugMessenger(s.frameworkInstance, s.debugMessenger, nullptr);
        s.debugMessenger = VK_NULL_HANDLE;
    }
}
