#pragma once
// The one vertex input layout of every pipeline: the scene pipelines, the shadow pipeline and the draw
// helpers all use these definitions, so shaders and meshes stay compatible.
#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

// Vertex streams, each in a vertex buffer of its own; the binding number is also the
// attribute location. Indices are 32-bit.
constexpr uint32_t positionsBinding = 0;
constexpr uint32_t normalsBinding = 1;
constexpr uint32_t texCoordsBinding = 2;
constexpr uint32_t tangentsBinding = 3;
constexpr uint32_t vertexStreamCount = 4;
constexpr VkIndexType sharedIndexType = VK_INDEX_TYPE_UINT32;

// Bindings 0-3: positions, normals, texture coordinates, tangents (strides 12, 12, 8, 12), per vertex.
std::vector<VkVertexInputBindingDescription> sharedVertexInputBindings();
// Location n reads binding n at offset 0. The tangent is read as R32G32 from its 12-byte stride.
std::vector<VkVertexInputAttributeDescription> sharedVertexInputAttributes();
