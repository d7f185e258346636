/*
 * Creates the Vulkan objects shared by the scene's constructors, releases them, and sets up the
 * shadow map and upload context that build on them. The samplers start from one common description
 * and differ in anisotropy, mip range, compare operation and border colour. The handles travel in
 * one SharedRenderObjects struct, which must be filled before SceneSupportObjects is constructed
 * and whose handles are null again after the two release functions.
 */
#include "GameLogic/Run/WorldResources.h"

#include <string>
#include <vector>

#include "ImageView/DataMapAnisotropy.h"
#include "KstLog.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"
#include "ImageView/TextureSampler.h"

namespace {

// The number of sets and the number of descriptors are separate limits, and an allocation needs
// room in both. The scene objects draw on this one pool, so adding objects may call for higher
// counts.
VkDescriptorPool createDescriptorPool(VkDevice device)
{
    const VkDescriptorPoolSize poolSizes[] = {
        {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 500},
        {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 500},
    };
    VkDescriptorPoolCreateInfo poolInfo{};
    // No flags are set, so sets cannot be freed singly; they last until the pool is reset or
    // destroyed.
    poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    poolInfo.maxSets = 100;
    poolInfo.poolSizeCount = 2;
    poolInfo.pPoolSizes = poolSizes;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    KST_CHECK_VK_OR_FATAL(vkCreateDescriptorPool(device, &poolInfo, nullptr, &pool),
                          "Unable to create the descriptor pool of the scene objects");
    return pool;
}

// The bindings come from sharedDescriptorSetLayoutBindings, so a change there alters the sets of
// each object that uses this layout.
VkDescriptorSetLayout createSharedDescriptorSetLayout(VkDevice device)
{
    const std::vector<VkDescriptorSetLayoutBinding> bindings = sharedDescriptorSetLayoutBindings();
    VkDescriptorSetLayoutCreateInfo layoutInfo{};
    layoutInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    layoutInfo.bindingCount = static_cast<uint32_t>(bindings.size());
    // The pointer refers to the local vector, which outlives the create call below.
    layoutInfo.pBindings = bindings.data();
    VkDescriptorSetLayout layout = VK_NULL_HANDLE;
    KST_CHECK_VK_OR_FATAL(vkCreateDescriptorSetLayout(device, &layoutInfo, nullptr, &layout),
                          "Unable to create the shared descriptor set layout");
    return layout;
}

// The queue family is fixed for the life of the pool, and its command buffers can be submitted
// only to that family's queues.
VkCommandPool createCommandPool(VkDevice device, uint32_t queueFamilyIndex)
{
    VkCommandPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    poolInfo.queueFamilyIndex = queueFamilyIndex;
    VkCommandPool pool = VK_NULL_HANDLE;
    // Only a failure is reported: the log of a run has no line for this pool.
    KST_CHECK_VK_ON_FAILURE_OR_FATAL(vkCreateCommandPool(device, &poolInfo, nullptr, &pool),
                                     "Unable to create the command pool of the texture uploads");
    return pool;
}

// The caller fills in the whole description; use only completes the failure message.
VkSampler createSampler(VkDevice device, const VkSamplerCreateInfo& samplerInfo, const std::string& use)
{
    VkSampler sampler = VK_NULL_HANDLE;
    KST_CHECK_VK_OR_FATAL(vkCreateSampler(device, &samplerInfo, nullptr, &sampler),
                          "Unable to create the sampler of the " + use);
    return sampler;
}

VkSampler createColorSampler(VkDevice device)
{
    VkSamplerCreateInfo samplerInfo = repeatingLinearSamplerInfo();
    // With anisotropy disabled, Vulkan ignores maxAnisotropy.
    samplerInfo.anisotropyEnable = VK_FALSE;
    samplerInfo.maxAnisotropy = 0.0f;
    samplerInfo.compareOp = VK_COMPARE_OP_NEVER;
    // 1000 equals VK_LOD_CLAMP_NONE, so the mip levels of a texture are not cut off by the
    // sampler.
    samplerInfo.maxLod = 1000.0f;
    samplerInfo.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    return createSampler(device, samplerInfo, "colour textures");
}

// The metallic and normal-map samplers, anisotropic where the device filters that way at a usable speed.
VkSampler createAnisotropicSampler(VkDevice device, const VulkanBringUp& vulkan, const std::string& use)
{
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(vulkan.physicalDevice, &properties);
    VkSamplerCreateInfo samplerInfo = repeatingLinearSamplerInfo();
    samplerInfo.maxAnisotropy = dataMapAnisotropy(vulkan.samplerAnisotropyEnabled, properties);
    // A result of 0 switches the feature off. Vulkan requires at least 1 when it is on, so the
    // flag is derived from the value and the two cannot disagree.
    samplerInfo.anisotropyEnable = samplerInfo.maxAnisotropy > 0.0f ? VK_TRUE : VK_FALSE;
    samplerInfo.compareOp = VK_COMPARE_OP_ALWAYS;
    // A limit of 0 keeps sampling on the first mip level of the image view, unlike the colour
    // sampler.
    samplerInfo.maxLod = 0.0f;
    samplerInfo.borderColor = VK_BORDER_COLOR_INT_OPAQUE_BLACK;
    return createSampler(device, samplerInfo, use);
}

} // namespace

// The metallic and normal samplers get the same settings but are separate objects, so either can
// be changed without touching the other.
SharedRenderObjects createSharedRenderObjects(const VulkanBringUp& vulkan)
{
    SharedRenderObjects shared;
    shared.descriptorPool = createDescriptorPool(vulkan.device);
    shared.descriptorSetLayout = createSharedDescriptorSetLayout(vulkan.device);
    shared.commandPool = createCommandPool(vulkan.device, vulkan.queueFamilyIndex);
    shared.colorSampler = createColorSampler(vulkan.device);
    shared.metallicSampler = createAnisotropicSampler(vulkan.device, vulkan, "metallic textures");
    shared.normalSampler = createAnisotropicSampler(vulkan.device, vulkan, "normal maps");
    return shared;
}

// The sets allocated from the pool are freed with it, so nothing may use them afterwards. Nulling
// the handles turns a repeated call into one that does nothing.
void destroyDescriptorPoolAndLayout(VkDevice device, SharedRenderObjects& shared)
{
    vkDestroyDescriptorSetLayout(device, shared.descriptorSetLayout, nullptr);
    vkDestroyDescriptorPool(device, shared.descriptorPool, nullptr);
    shared.descriptorSetLayout = VK_NULL_HANDLE;
    shared.descriptorPool = VK_NULL_HANDLE;
}

// Work that uses these samplers or the pool's command buffers must have finished on the GPU.
// Destroying the pool frees those command buffers too.
void destroySamplersAndCommandPool(VkDevice device, SharedRenderObjects& shared)
{
    vkDestroySampler(device, shared.colorSampler, nullptr);
    vkDestroySampler(device, shared.metallicSampler, nullptr);
    vkDestroySampler(device, shared.normalSampler, nullptr);
    vkDestroyCommandPool(device, shared.commandPool, nullptr);
    shared.colorSampler = VK_NULL_HANDLE;
    shared.metallicSampler = VK_NULL_HANDLE;
    shared.normalSampler = VK_NULL_HANDLE;
    shared.commandPool = VK_NULL_HANDLE;
}

// Both initialisers read handles out of shared at once, so createSharedRenderObjects must have run
// before.
SceneSupportObjects::SceneSupportObjects(VulkanBringUp& vulkan, SharedRenderObjects& shared)
    : uploadContext{vulkan.physicalDevice, vulkan.device, vulkan.queue, shared.commandPool},
      shadowMap(vulkan.physicalDevice, vulkan.device, vulkan.queueFamilyIndex, vulkan.queue,
                shared.descriptorSetLayout)
{
}
