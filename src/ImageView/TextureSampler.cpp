/*
 * Creates texture samplers from a shared base description: repeatingLinearSamplerInfo fills the
 * common fields, and createTextureSampler overrides the filters, adds the remaining fields and
 * creates the object.
 */
#include "ImageView/TextureSampler.h"

#include <stdexcept>

VkSamplerCreateInfo repeatingLinearSamplerInfo()
{
    // Zero initialisation gives the fields not set below defined values: anisotropy off, compare
    // op NEVER, maxLod 0 and a transparent black float border.
    VkSamplerCreateInfo samplerInfo{};
    samplerInfo.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    samplerInfo.magFilter = VK_FILTER_LINEAR;
    samplerInfo.minFilter = VK_FILTER_LINEAR;
    samplerInfo.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
    samplerInfo.addressModeU = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplerInfo.addressModeV = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplerInfo.mipLodBias = 0.0f;
    samplerInfo.compareEnable = VK_FALSE;
    samplerInfo.minLod = 0.0f;
    samplerInfo.unnormalizedCoordinates = VK_FALSE;
    return samplerInfo;
}

VkSampler createTextureSampler(VkPhysicalDevice physicalDevice, VkDevice device, VkFilter filter)
{
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(physicalDevice, &properties);
    VkSamplerCreateInfo samplerInfo = repeatingLinearSamplerInfo();
    samplerInfo.magFilter = filter;
    samplerInfo.minFilter = filter;
    // The base description has linear mips, so the mode must be replaced along with the filters;
    // otherwise a NEAREST sampler would keep a linear mip mode.
    samplerInfo.mipmapMode = filter == VK_FILTER_LINEAR ? VK_SAMPLER_MIPMAP_MODE_LINEAR : VK_SAMPLER_MIPMAP_MODE_NEAREST;
    samplerInfo.anisotropyEnable = VK_FALSE;
    samplerInfo.maxAnisotropy = properties.limits.maxSamplerAnisotropy;
    samplerInfo.compareOp = VK_COMPARE_OP_ALWAYS;
    // Together with minLod 0 this clamps the level of detail to the base level.
    samplerInfo.maxLod = 0.0f;
    samplerInfo.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    VkSampler sampler = VK_NULL_HANDLE;
    if (vkCreateSampler(device, &samplerInfo, nullptr, &sampler) != VK_SUCCESS)
        throw std::runtime_error("failed to create texture sampler!");
    return sampler;
}
