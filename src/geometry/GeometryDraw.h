#pragma once
// One indexed draw of an uploaded mesh in the shared vertex input layout, as the game, its tools and its tests
// record every mesh: the set, the pipeline, the four vertex streams and the 32-bit index buffer.
#include <cstdint>

#include <vulkan/vulkan.h>

#include "geometry/Geometry.h"

// `set` as set 0 of `layout` at the graphics bind point, the pipeline through the framework (so a pipeline that
// hot reload replaced is the one bound), the streams, then all of the mesh's indices.
void recordGeometryDraw(VkCommandBuffer commandBuffer, VkPipelineLayout layout, VkPipeline pipeline,
                        VkDescriptorSet set, const GeometryBuffers& geometry, uint32_t instanceCount);

// The same into kstGetCurrentCommandBuffer(), with a pipeline made by kstCreateGraphicsPipeline and its layout.
void recordGeometryDrawInFrame(VkPipeline pipeline, const GeometryBuffers& geometry, VkDescriptorSet set,
                               uint32_t instanceCount);
