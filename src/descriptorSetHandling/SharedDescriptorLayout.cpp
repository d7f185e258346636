/*
 * Describes the bindings of the descriptor set that drawable objects share, ready for creating its
 * layout.
 */
#include "descriptorSetHandling/SharedDescriptorLayout.h"

std::vector<VkDescriptorSetLayoutBinding> sharedDescriptorSetLayoutBindings()
{
    constexpr VkShaderStageFlags vertexAndFragment = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
    // Types and counts must agree with the writes in DescriptorSets.cpp, which put one uniform
    // buffer at binding 0 and one combined image sampler at each texture binding; Vulkan rejects a
    // write of another type.
    return {
        {uniformBlockBinding, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, vertexAndFragment, nullptr},
        {colorTextureBinding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
        {normalOrSpecularMapBinding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT,
         nullptr},
        {normalOrHeightMapBinding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT,
         nullptr},
        {shadowMapBinding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    };
}
