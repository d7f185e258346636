#pragma once
// Module-wide state of the Kestrel framework, shared by its source files (not part of the public API).
//
// Ownership: kstInitFramework fills the "frame objects" below and kstDestroyFramework releases them.
// The state object is created on first use and deliberately never destroyed, so no Vulkan object is
// ever released by a static destructor (possibly after the device is gone).
//
// The pipeline module keeps its own registries; the frame cycle and the tear-down reach them through the
// hooks of KstPipelineInternal.h.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include <vulkan/vulkan.hpp>

#include "VulkanKestrel.h"

namespace kst {

constexpr int32_t frameSlotCount = 1;
// The framework does not learn the queue family; the queue must come from family 0.
constexpr uint32_t frameworkQueueFamilyIndex = 0;

// A framework buffer's memory, which records its device, and the size the buffer was created with.
struct BufferBacking {
    vk::UniqueDeviceMemory memory;
    VkDeviceSize size = 0;
};

struct State {
    bool frameworkInitialized = false;

    // Handed over by the game; never destroyed here.
    VkInstance frameworkInstance = VK_NULL_HANDLE;
    VkSurfaceKHR frameworkSurface = VK_NULL_HANDLE;
    VkPhysicalDevice frameworkPhysicalDevice = VK_NULL_HANDLE;
    VkDevice frameworkDevice = VK_NULL_HANDLE;
    VkQueue frameworkQueue = VK_NULL_HANDLE;
    VkSwapchainKHR frameworkSwapchain = VK_NULL_HANDLE;
    VkExtent2D swapchainExtent{0, 0};
    std::vector<KstSwapchainFramebufferComposition> swapchainCompositions;

    // Frame objects, owned.
    std::vector<std::vector<VkImageView>> attachmentViews;
    std::vector<std::vector<VkClearValue>> clearValuesPerImage;
    VkRenderPass frameworkRenderPass = VK_NULL_HANDLE;
    bool hasDepthAttachment = false;
    std::vector<VkFramebuffer> swapchainFramebuffers;
    VkSemaphore imageAvailableSemaphores[frameSlotCount]{};
    // One per swapchain image, by image index: a presentation may wait on it until its image is acquired again.
    std::vector<VkSemaphore> renderFinishedSemaphores;
    VkFence frameFences[frameSlotCount]{};
    int64_t frameCounter = -1;
    int32_t frameSlot = -1;
    uint32_t currentImageIndex = 0;
    VkPipelineStageFlags acquireWaitStageMask = 0;
    VkCommandPool frameworkCommandPool = VK_NULL_HANDLE;
    std::deque<VkCommandBuffer> recordedCommandBuffers; // oldest first; back() is being recorded

    VkDebugUtilsMessengerEXT debugMessenger = VK_NULL_HANDLE;
    PFN_vkDestroyDebugUtilsMessengerEXT destroyDebugMessenger = nullptr;

    // Buffers and images with the memory bound to them; each memory handle records its device.
    std::unordered_map<VkBuffer, BufferBacking> bufferMemories;
    std::unordered_map<VkImage, vk::UniqueDeviceMemory> imageMemories;
};

State& state();

} // namespace kst
