/*
 * Records the commands that draw one mesh: descriptor set, pipeline, vertex streams, index buffer,
 * then the indexed draw. recordGeometryDrawInFrame takes the command buffer and the pipeline's
 * layout from the framework and passes them on to recordGeometryDraw.
 */
#include "geometry/GeometryDraw.h"

#include "VulkanKestrel.h"
#include "geometry/VertexStreamLayout.h"

void recordGeometryDraw(VkCommandBuffer commandBuffer, VkPipelineLayout layout, VkPipeline pipeline,
                        VkDescriptorSet set, const GeometryBuffers& geometry, uint32_t instanceCount)
{
    vkCmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 0, 1, &set, 0, nullptr);
    kstCmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    // Element n is bound at positionsBinding + n, so this order must follow the stream binding
    // numbers. The colours are not bound.
    const VkBuffer streams[vertexStreamCount] = {geometry.positionsBuffer, geometry.normalsBuffer,
                                                 geometry.textureCoordinatesBuffer, geometry.tangentsBuffer};
    const VkDeviceSize offsets[vertexStreamCount] = {0, 0, 0, 0};
    vkCmdBindVertexBuffers(commandBuffer, positionsBinding, vertexStreamCount, streams, offsets);
    vkCmdBindIndexBuffer(commandBuffer, geometry.indicesBuffer, 0, sharedIndexType);
    // The zeros are first index, vertex offset and first instance, so indices count from the start
    // of the streams and instances are numbered from 0 to instanceCount - 1.
    vkCmdDrawIndexed(commandBuffer, geometry.numberOfIndices, instanceCount, 0, 0, 0);
}

void recordGeometryDrawInFrame(VkPipeline pipeline, const GeometryBuffers& geometry, VkDescriptorSet set,
                               uint32_t instanceCount)
{
    recordGeometryDraw(kstGetCurrentCommandBuffer(), kstGetLayoutForPipeline(pipeline), pipeline, set, geometry,
                       instanceCount);
}
