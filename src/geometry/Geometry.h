#pragma once
// A mesh on the CPU side and the host-coherent buffers it is uploaded into.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <vulkan/vulkan.h>

// positions and indices (a triangle list) are required; each optional stream is empty or holds one
// element per position.
struct GeometryData {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> textureCoordinates;
    std::vector<glm::vec3> tangents;
};

// One framework buffer per stream; an absent optional stream is VK_NULL_HANDLE. The holder owns the handles.
struct GeometryBuffers {
    VkBuffer positionsBuffer = VK_NULL_HANDLE;
    VkBuffer indicesBuffer = VK_NULL_HANDLE;
    uint32_t numberOfIndices = 0;
    VkBuffer colorsBuffer = VK_NULL_HANDLE;
    VkBuffer normalsBuffer = VK_NULL_HANDLE;
    VkBuffer textureCoordinatesBuffer = VK_NULL_HANDLE;
    VkBuffer tangentsBuffer = VK_NULL_HANDLE;
};

// Fatal for empty positions or indices, for an optional stream whose length differs from the positions', for a
// count of indices that is no multiple of three and for an index past the positions.
GeometryBuffers createAndUploadIntoGpuMemory(const GeometryData& geometry);
// Releases every buffer of the record and its memory through the framework; null handles are skipped.
void destroyGeometryBuffers(GeometryBuffers& buffers);

// A flat disc as a fan of `segments` triangles around its centre; fatal for zero segments.
GeometryData createCircleGeometry(float aspectRatio, glm::vec3 centre, float radius, uint32_t segments);
