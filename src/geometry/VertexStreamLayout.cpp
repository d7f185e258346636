/*
 * Describes to Vulkan how a pipeline fetches its vertices from four separate buffers, one
 * attribute in each.
 */
#include "geometry/VertexStreamLayout.h"

std::vector<VkVertexInputBindingDescription> sharedVertexInputBindings()
{
    // The strides are those of tightly packed 32-bit floats, so the normal of vertex 5 starts at
    // byte 60.
    return {
        {positionsBinding, 12, VK_VERTEX_INPUT_RATE_VERTEX},
        {normalsBinding, 12, VK_VERTEX_INPUT_RATE_VERTEX},
        {texCoordsBinding, 8, VK_VERTEX_INPUT_RATE_VERTEX},
        {tangentsBinding, 12, VK_VERTEX_INPUT_RATE_VERTEX},
    };
}

std::vector<VkVertexInputAttributeDescription> sharedVertexInputAttributes()
{
    // The first field is the shader location, the second the binding.
    return {
        {positionsBinding, positionsBinding, VK_FORMAT_R32G32B32_SFLOAT, 0},
        {normalsBinding, normalsBinding, VK_FORMAT_R32G32B32_SFLOAT, 0},
        {texCoordsBinding, texCoordsBinding, VK_FORMAT_R32G32_SFLOAT, 0},
        {tangentsBinding, tangentsBinding, VK_FORMAT_R32G32_SFLOAT, 0},
    };
}
