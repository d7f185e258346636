#pragma once
// Reads back what a fragment shader sees: one full-screen draw into a width x 1 RGBA32F image with a set of the
// shared descriptor set layout bound, then a copy of the pixels to the host. Pixel x shows whatever the probe
// shader computes for gl_FragCoord.x = x + 0.5.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <vulkan/vulkan.h>

#include "BufferReadback.h"
#include "vulkanInitialization/VulkanBringUp.h"

struct SpirvCode {
    const uint32_t* words;
    size_t byteSize;
};
#define SPIRV_CODE(array) SpirvCode{array, sizeof(array)}

class TexelProbe {
public:
    TexelProbe(const VulkanBringUp& vulkan, VkDescriptorSetLayout sharedLayout, SpirvCode fragmentShader,
               uint32_t width);
    ~TexelProbe();
    TexelProbe(const TexelProbe&) = delete;
    TexelProbe& operator=(const TexelProbe&) = delete;

    std::vector<glm::vec4> run(VkDescriptorSet set);

private:
    void createTarget(const VulkanBringUp& vulkan);
    void createRenderPass();
    void createPipeline(VkDescriptorSetLayout sharedLayout, SpirvCode fragmentShader);

    VkDevice device_;
    VkQueue queue_;
    uint32_t width_;
    VkImage image_ = VK_NULL_HANDLE;
    VkDeviceMemory imageMemory_ = VK_NULL_HANDLE;
    VkImageView view_ = VK_NULL_HANDLE;
    VkRenderPass renderPass_ = VK_NULL_HANDLE;
    VkFramebuffer framebuffer_ = VK_NULL_HANDLE;
    VkPipelineLayout pipelineLayout_ = VK_NULL_HANDLE;
    VkPipeline pipeline_ = VK_NULL_HANDLE;
    ReadbackBuffer readback_;
    VkCommandPool commandPool_ = VK_NULL_HANDLE;
};
