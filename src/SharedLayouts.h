#pragma once
// The one vertex input layout of every pipeline and the one descriptor set layout of every
// drawable object. The scene pipelines, the shadow pipeline, the descriptor writers and the
// draw helpers all use these definitions, so shaders and sets stay compatible.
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

// Bindings of the shared descriptor set (bound as set 0 of every pipeline).
constexpr uint32_t uniformBlockBinding = 0;
constexpr uint32_t firstTextureBinding = 1;
constexpr uint32_t secondTextureBinding = 2;
constexpr uint32_t thirdTextureBinding = 3;
constexpr uint32_t shadowMapBinding = 4;
constexpr uint32_t sharedDescriptorBindingCount = 5;

// Bindings 0-3: positions, normals, texture coordinates, tangents (strides 12, 12, 8, 12), per vertex.
std::vector<VkVertexInputBindingDescription> sharedVertexInputBindings();
// Location n reads binding n at offset 0. The tangent is read as R32G32 from its 12-byte stride.
std::vector<VkVertexInputAttributeDescription> sharedVertexInputAttributes();
// Binding 0 the uniform block (vertex and fragment), bindings 1-4 combined image samplers (fragment).
std::vector<VkDescriptorSetLayoutBinding> sharedDescriptorSetLayoutBindings();
