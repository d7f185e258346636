#pragma once
// The depth target of the flashlight: an 800 x 600 depth image rendered from the light every frame and
// sampled by the main pass at descriptor binding 4, with everything the shadow pass needs besides the scene.
// A plain record: its owner releases its objects with destroyShadowMap.
#include <cstdint>

#include <vulkan/vulkan.h>

struct ShadowMap {
    // The device, physical device, queue and set layout are the entry point's handles, which outlive this.
    ShadowMap(VkPhysicalDevice& physicalDevice, VkDevice& device, uint32_t& queueFamilyIndex, VkQueue& queue,
              VkDescriptorSetLayout& descriptorSetLayout);

    void createDepthImage();
    void createRenderPass();
    void createCommandBuffer();
    void createPipeline(VkDescriptorSetLayout descriptorSetLayout);

    int32_t width;
    int32_t height;
    float nearPlane;
    float farPlane;
    int32_t descriptorBinding;
    VkDevice& device;
    VkPhysicalDevice& physicalDevice;
    uint32_t queueFamilyIndex;
    VkQueue& queue;
    VkImage depthImage = VK_NULL_HANDLE;
    VkDeviceMemory depthImageMemory = VK_NULL_HANDLE;
    VkImageView depthImageView = VK_NULL_HANDLE;
    VkSampler sampler = VK_NULL_HANDLE;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    VkCommandPool commandPool = VK_NULL_HANDLE;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    VkPipeline pipeline = VK_NULL_HANDLE;
    VkPipelineLayout pipelineLayout = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE; // guards commandBuffer; created signalled
};

// Fence, pipeline, pipeline layout, command pool, framebuffer, render pass, view, image, memory, sampler.
void destroyShadowMap(const ShadowMap& shadowMap);
