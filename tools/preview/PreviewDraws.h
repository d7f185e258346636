#pragma once
// One indexed draw of an uploaded mesh with its descriptor set, recorded the way the game's scene
// objects record theirs.
#include <vulkan/vulkan.h>

#include "geometry/Geometry.h"

struct MeshDraw {
    GeometryBuffers geometry;
    VkDescriptorSet set = VK_NULL_HANDLE;
};

// The four vertex streams at bindings 0-3 and the 32-bit index buffer.
void bindMeshStreams(VkCommandBuffer commandBuffer, const GeometryBuffers& geometry);
// Into the framework's current command buffer, with a pipeline made by kstCreateGraphicsPipeline.
void recordMeshDraw(VkPipeline pipeline, const MeshDraw& draw);
