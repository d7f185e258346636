/*
 * Creates the Vulkan objects that the scene's constructors share, and releases them in two stages.
 * createSharedRenderObjects collects the handles in one struct, and ShadowLightAndUploads reads
 * the command pool and the set layout from it, so it has to be built afterwards. The two release
 * functions take the same struct and reset to null what they destroyed.
 */
#include "GameLogic/Run/SharedRenderObjects.h"

#include <string>
#include <vector>

#include "ImageView/DataMapAnisotropy.h"
#include "KstLog.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"
#include "ImageView/Sampler.h"

namespace {

// The pool is created without the flag for freeing single sets, so its sets are given back only by
// resetting or destroying the whole pool.
VkDescriptorPool createDescriptorPool(VkDevice device)
{
    // These counts are totals for the pool, not per set: with 100 sets they leave five uniform
    // buffers and five image samplers for each on average.
    const VkDescriptorPoolSize poolSizes[] = {
        {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 500},
        {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 500},
    };
    VkDescriptorPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    poolInfo.maxSets = 100;
    poolInfo.poolSizeCount = 2;
    poolInfo.pPoolSizes = poolSizes;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    KST_CHECK_VK_OR_FATAL(vkCreateDescriptorPool(device, &poolInfo, nullptr, &pool),
                          "Unable to create the descriptor pool of the scene objects");
    return pool;
}

VkDescriptorSetLayout createSharedDescriptorSetLayout(VkDevice device)
{
    // layoutInfo only points into this vector, so it must live until the create call has returned.
    const std::vector<VkDescriptorSetLayoutBinding> bindings = sharedDescriptorSetLayoutBindings();
    VkDescriptorSetLayoutCreateInfo layoutInfo{};
    layoutInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    layoutInfo.bindingCount = static_cast<uint32_t>(bindings.size());
    layoutInfo.pBindings = bindings.data();
    VkDescriptorSetLayout layout = VK_NULL_HANDLE;
    KST_CHECK_VK_OR_FATAL(vkCreateDescriptorSetLayout(device, &layoutInfo, nullptr, &layout),
                          "Unable to create the shared descriptor set layout");
    return layout;
}

// Command buffers from this pool may be submitted only to queues of the given family. Without the
// reset flag they cannot be reset one by one.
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

// The use, such as "normal maps", completes the failure message, which tells the three samplers
// apart in the log.
VkSampler createSharedSampler(VkDevice device, const SamplerSettings& settings, const std::string& use)
{
    return createSampler(device, settings,
                         CreationFailure::fatalAfterCheckLine("Unable to create the sampler of the " + use));
}

// The metallic and normal-map samplers' settings, anisotropic where the device filters that way at a usable speed.
SamplerSettings dataMapSamplingOn(const VulkanBringUp& vulkan)
{
    // The answer depends both on whether the feature was enabled on the device and on the
    // properties of the physical device, so it is asked for at run time.
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(vulkan.physicalDevice, &properties);
    return dataMapSampling(dataMapAnisotropy(vulkan.samplerAnisotropyEnabled, properties));
}

} // namespace

SharedRenderObjects createSharedRenderObjects(const VulkanBringUp& vulkan)
{
    SharedRenderObjects shared;
    shared.descriptorPool = createDescriptorPool(vulkan.device);
    shared.descriptorSetLayout = createSharedDescriptorSetLayout(vulkan.device);
    shared.commandPool = createCommandPool(vulkan.device, vulkan.queueFamilyIndex);
    shared.colorSampler = createSharedSampler(vulkan.device, colorTextureSampling(), "colour textures");
    shared.metallicSampler = createSharedSampler(vulkan.device, dataMapSamplingOn(vulkan), "metallic textures");
    shared.normalSampler = createSharedSampler(vulkan.device, dataMapSamplingOn(vulkan), "normal maps");
    return shared;
}

// Destroying the pool also frees the sets allocated from it. Vulkan ignores null handles in
// destroy calls, so after the reset a second call does nothing.
void destroyDescriptorPoolAndLayout(VkDevice device, SharedRenderObjects& shared)
{
    vkDestroyDescriptorSetLayout(device, shared.descriptorSetLayout, nullptr);
    vkDestroyDescriptorPool(device, shared.descriptorPool, nullptr);
    shared.descriptorSetLayout = VK_NULL_HANDLE;
    shared.descriptorPool = VK_NULL_HANDLE;
}

// No submitted work may still use the samplers or the pool's command buffers at this point. The
// command buffers are freed together with their pool.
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

// Members are initialised in the order of their declaration: upload context, shadow map, spot
// light. The command pool and the set layout must already hold real handles.
ShadowLightAndUploads::ShadowLightAndUploads(VulkanBringUp& vulkan, SharedRenderObjects& shared)
    : uploadContext{vulkan.physicalDevice, vulkan.device, vulkan.queue, shared.commandPool},
      shadowMap(vulkan.physicalDevice, vulkan.device, vulkan.queueFamilyIndex, vulkan.queue,
                shared.descriptorSetLayout)
{
}
