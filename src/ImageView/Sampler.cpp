/*
 * Builds samplers in two steps: a function picks the settings for one kind of texture, and
 * createSampler combines them with the fixed part and creates the Vulkan object.
 * createTextureSampler runs both steps in one call.
 */
#include "ImageView/Sampler.h"

VkSampler createSampler(VkDevice device, const SamplerSettings& settings, const CreationFailure& onFailure)
{
    VkSamplerCreateInfo samplerInfo{};
    samplerInfo.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    samplerInfo.magFilter = settings.filter;
    samplerInfo.minFilter = settings.filter;
    // The mip mode has its own enum, so it is derived from the filter: LINEAR gives linear mips,
    // any other filter gives nearest.
    samplerInfo.mipmapMode =
        settings.filter == VK_FILTER_LINEAR ? VK_SAMPLER_MIPMAP_MODE_LINEAR : VK_SAMPLER_MIPMAP_MODE_NEAREST;
    samplerInfo.addressModeU = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplerInfo.addressModeV = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplerInfo.mipLodBias = 0.0f;
    samplerInfo.anisotropyEnable = settings.anisotropyEnable;
    samplerInfo.maxAnisotropy = settings.maxAnisotropy;
    samplerInfo.compareEnable = VK_FALSE;
    samplerInfo.compareOp = settings.compareOp;
    samplerInfo.minLod = 0.0f;
    samplerInfo.maxLod = settings.maxLod;
    samplerInfo.borderColor = settings.borderColor;
    samplerInfo.unnormalizedCoordinates = VK_FALSE;
    VkSampler sampler = VK_NULL_HANDLE;
    onFailure.check(vkCreateSampler(device, &samplerInfo, nullptr, &sampler), __FILE__, __LINE__);
    return sampler;
}

SamplerSettings colorTextureSampling()
{
    SamplerSettings settings;
    // Far above the level count of a real mip chain, so the whole chain can be sampled; the
    // default of 0 would hold sampling at the base level.
    settings.maxLod = 1000.0f;
    return settings;
}

SamplerSettings dataMapSampling(float maxAnisotropy)
{
    SamplerSettings settings;
    // A maximum of 16 switches anisotropy on, while 0 switches it off and is still stored as the
    // maximum.
    settings.anisotropyEnable = maxAnisotropy > 0.0f ? VK_TRUE : VK_FALSE;
    settings.maxAnisotropy = maxAnisotropy;
    settings.compareOp = VK_COMPARE_OP_ALWAYS;
    settings.borderColor = VK_BORDER_COLOR_INT_OPAQUE_BLACK;
    return settings;
}

SamplerSettings textureSampling(VkPhysicalDevice physicalDevice, VkFilter filter)
{
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(physicalDevice, &properties);
    SamplerSettings settings;
    settings.filter = filter;
    // The limit has no effect on filtering here, because anisotropyEnable keeps its default of
    // VK_FALSE.
    settings.maxAnisotropy = properties.limits.maxSamplerAnisotropy;
    settings.compareOp = VK_COMPARE_OP_ALWAYS;
    return settings;
}

VkSampler createTextureSampler(VkPhysicalDevice physicalDevice, VkDevice device, VkFilter filter)
{
    return createSampler(device, textureSampling(physicalDevice, filter),
                         CreationFailure::raised("failed to create texture sampler!"));
}
