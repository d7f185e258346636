/*
 * Builds the tables from which pipelines and descriptor set layouts are created: the vertex
 * streams, the attributes that read them and the bindings of the set. Streams and attributes are
 * tied by the same binding constants, so a change to one table usually needs the other changed
 * too.
 */
#include "SharedLayouts.h"

std::vector<VkVertexInputBindingDescription> sharedVertexInputBindings()
{
    // Strides are those of tightly packed floats: 12 bytes for three, 8 for two.
    return {
        {positionsBinding, 12, VK_VERTEX_INPUT_RATE_VERTEX},
        {normalsBinding, 12, VK_VERTEX_INPUT_RATE_VERTEX},
        {texCoordsBinding, 8, VK_VERTEX_INPUT_RATE_VERTEX},
        {tangentsBinding, 12, VK_VERTEX_INPUT_RATE_VERTEX},
    };
}

std::vector<VkVertexInputAttributeDescription> sharedVertexInputAttributes()
{
    // Tangent 1 starts at byte 12 and its first 8 bytes are read, so its third float is passed
    // over.
    return {
        {positionsBinding, positionsBinding, VK_FORMAT_R32G32B32_SFLOAT, 0},
        {normalsBinding, normalsBinding, VK_FORMAT_R32G32B32_SFLOAT, 0},
        {texCoordsBinding, texCoordsBinding, VK_FORMAT_R32G32_SFLOAT, 0},
        {tangentsBinding, tangentsBinding, VK_FORMAT_R32G32_SFLOAT, 0},
    };
}

std::vector<VkDescriptorSetLayoutBinding> sharedDescriptorSetLayoutBindings()
{
    constexpr VkShaderStageFlags vertexAndFragment = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
    // The null last field means no immutable samplers, so descriptor writes must supply the
    // sampler along with the view.
    return {
        {uniformBlockBinding, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, vertexAndFragment, nullptr},
        {firstTextureBinding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
        {secondTextureBinding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
        {thirdTextureBinding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
        {shadowMapBinding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    };
}
