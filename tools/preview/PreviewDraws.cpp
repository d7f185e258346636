/*
 * Records one indexed draw of a mesh: descriptor set, pipeline, vertex and index buffers, then the
 * draw call that uses them all.
 */
#include "PreviewDraws.h"

#include "geometry/VertexStreamLayout.h"
#include "VulkanKestrel.h"

void bindMeshStreams(VkCommandBuffer commandBuffer, const GeometryBuffers& geometry)
{
    // The array order decides the bindings: positions go to positionsBinding and each following
    // stream to the next number, so it must match the pipeline's vertex layout.
    const VkBuffer streams[vertexStreamCount] = {geometry.positionsBuffer, geometry.normalsBuffer,
                                                 geometry.textureCoordinatesBuffer, geometry.tangentsBuffer};
    const VkDeviceSize offsets[vertexStreamCount] = {0, 0, 0, 0};
    vkCmdBindVertexBuffers(commandBuffer, positionsBinding, vertexStreamCount, streams, offsets);
    vkCmdBindIndexBuffer(commandBuffer, geometry.indicesBuffer, 0, sharedIndexType);
}

void recordMeshDraw(VkPipeline pipeline, const MeshDraw& draw)
{
    VkCommandBuffer commandBuffer = kstGetCurrentCommandBuffer();
    kstBindDescriptorSetToPipeline(draw.set, pipeline);
    kstCmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    bindMeshStreams(commandBuffer, draw.geometry);
    vkCmdDrawIndexed(commandBuffer, draw.geometry.numberOfIndices, 1, 0, 0, 0);
}
