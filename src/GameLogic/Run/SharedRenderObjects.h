#pragma once
// What the world set-up creates before the scene exists, and its release at shut-down.
//   createSharedRenderObjects: descriptor pool, shared descriptor set layout, command pool, three samplers.
//   ShadowLightAndUploads: the shadow map, the spot light and the JPG/PNG upload context.
// Shut-down, in the game's order: destroyShadowMap (before the swapchain depth image), then
// destroyDescriptorPoolAndLayout (after it), the pipelines, then destroySamplersAndCommandPool.

#include <vulkan/vulkan.h>

#include "vulkanInitialization/VulkanBringUp.h"
#include "shadowMap/ShadowMap.h"
#include "shadowMap/SpotLight.h"
#include "ImageView/TextureUploadContext.h"

struct SharedRenderObjects {
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;
    VkDescriptorSetLayout descriptorSetLayout = VK_NULL_HANDLE;
    VkCommandPool commandPool = VK_NULL_HANDLE; // texture uploads record their command buffers here
    VkSampler colorSampler = VK_NULL_HANDLE;
    VkSampler metallicSampler = VK_NULL_HANDLE;
    VkSampler normalSampler = VK_NULL_HANDLE;
};

// Each object that cannot be created is fatal: every upload and draw would go on with a null handle.
SharedRenderObjects createSharedRenderObjects(const VulkanBringUp& vulkan);
void destroyDescriptorPoolAndLayout(VkDevice device, SharedRenderObjects& shared);
void destroySamplersAndCommandPool(VkDevice device, SharedRenderObjects& shared);

// Refers to the handles in `vulkan` and `shared`, which must stay in place while this lives.
struct ShadowLightAndUploads {
    ShadowLightAndUploads(VulkanBringUp& vulkan, SharedRenderObjects& shared);

    TextureUploadContext uploadContext;
    ShadowMap shadowMap;
    SpotLight spotLight;
};
