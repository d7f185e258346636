#pragma once
// The one descriptor set layout of every drawable object: the scene pipelines, the shadow pipeline and the
// descriptor writers all use these definitions, so shaders and sets stay compatible.
#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

// Bindings of the shared descriptor set (bound as set 0 of every pipeline), by what the shaders read there.
constexpr uint32_t uniformBlockBinding = 0;
constexpr uint32_t colorTextureBinding = 1;        // the colour texture; the HUD's and the screens' image
constexpr uint32_t normalOrSpecularMapBinding = 2; // the normal map; the specular pipeline's specular map
constexpr uint32_t normalOrHeightMapBinding = 3;   // the specular pipeline's normal map; normal_height's height map
constexpr uint32_t shadowMapBinding = 4;

// Binding 0 the uniform block (vertex and fragment), bindings 1-4 combined image samplers (fragment).
std::vector<VkDescriptorSetLayoutBinding> sharedDescriptorSetLayoutBindings();
