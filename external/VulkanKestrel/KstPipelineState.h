#pragma once
// Module state of the pipeline files: what was built, what stands for each public handle now, what
// waits for destruction, and the hot-reload key.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include <GLFW/glfw3.h>
#include <vulkan/vulkan.hpp>

#include "VulkanKestrel.h"

namespace kst {

struct PipelineLayouts {
    // Declared in this order so that the pipeline layout goes before its set layout.
    vk::UniqueDescriptorSetLayout setLayout;
    vk::UniquePipelineLayout pipelineLayout;
};

// What a public handle is rebuilt from; config's shader pointers are re-aimed at the two copies before each rebuild.
struct PipelineRecord {
    bool sourcesInMemory = false;
    std::string fragmentSource;
    std::string vertexSource;
    KstGraphicsPipelineConfig config;
};

struct PendingPipelineDestruction {
    VkPipeline pipeline = VK_NULL_HANDLE;
    int64_t destroyAfterFrame = 0;
};

struct PipelineState {
    // Keyed by every pipeline built here, first builds and rebuilds alike; emptied at kstDestroyFramework.
    std::unordered_map<VkPipeline, PipelineLayouts> pipelineLayouts;
    // Keyed by public handle.
    std::unordered_map<VkPipeline, PipelineRecord> pipelineRecords;
    // Public handle -> the rebuild standing for it; a public handle without an entry stands for itself.
    std::unordered_map<VkPipeline, VkPipeline> currentPipelines;
    // Oldest first, with non-decreasing destroyAfterFrame.
    std::deque<PendingPipelineDestruction> deferredPipelineDestructions;

    GLFWwindow* hotReloadWindow = nullptr;
    int hotReloadKey = 0;
    int hotReloadMods = 0;
    GLFWkeyfun previousKeyCallback = nullptr;
    // Set by the key callback, consumed by kstHandlePendingHotReload after the poll.
    bool hotReloadRequested = false;
};

// Created on first use and never destroyed, so no Vulkan object is released by a static destructor.
PipelineState& pipelineState();

// Enters the layouts of a pipeline just built, destroying those of an earlier pipeline with the same handle value.
void rememberPipelineLayouts(VkPipeline pipeline, PipelineLayouts layouts);

// Destroys the pipeline and removes it from the destruction queue and from the values of currentPipelines.
void destroyPipelineAndForget(VkPipeline pipeline);

} // namespace kst
