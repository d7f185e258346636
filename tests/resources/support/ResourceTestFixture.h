#pragma once
// The game's bring-up with the framework started, and the world set-up's shared objects (descriptor pool,
// shared set layout, command pool, samplers) created on it and released before the framework goes.
#include <string>

#include "ImageView/DdsTexture.h"
#include "SolidLevelDds.h"
#include "TempTree.h"
#include "VulkanKestrel.h"
#include "VulkanTestFixture.h"
#include "GameLogic/Run/SharedRenderObjects.h"
#include "descriptorSetHandling/DescriptorSets.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"

class ResourceTest : public VulkanTestFixture {
protected:
    void SetUp() override
    {
        VulkanTestFixture::SetUp();
        shared_ = createSharedRenderObjects(vulkan());
        const uint8_t zeroBlock[288]{};
        zeroUniformBuffer_ = kstCreateHostCoherentBufferWithData(zeroBlock, sizeof(zeroBlock),
                                                                 VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
        const std::vector<uint8_t> bytes = solidColorDds(4, 4, {128, 128, 128, 255});
        const std::string path = files_.write("placeholder.dds", std::string(bytes.begin(), bytes.end())).string();
        placeholder_ = loadDdsTexture(device(), vulkan().queue, shared_.commandPool, path, false, nullptr);
    }

    void TearDown() override
    {
        vkDeviceWaitIdle(vulkan().device);
        vkDestroyImageView(device(), placeholder_.view, nullptr);
        kstDestroyImageAndItsBackingMemory(placeholder_.image);
        kstDestroyHostCoherentBufferAndItsBackingMemory(zeroUniformBuffer_);
        destroyDescriptorPoolAndLayout(vulkan().device, shared_);
        destroySamplersAndCommandPool(vulkan().device, shared_);
        VulkanTestFixture::TearDown();
    }

    VkDevice device() { return vulkan().device; }
    SharedRenderObjects& shared() { return shared_; }

    // A set of the shared layout with the uniform buffer (by default a zero block) at binding 0 and the view (by
    // default a grey placeholder) at every image binding.
    VkDescriptorSet setWithEveryBinding(VkImageView view, VkSampler sampler, VkBuffer uniformBuffer = VK_NULL_HANDLE)
    {
        VkDescriptorSet set = allocateDescriptorSet(device(), shared_.descriptorPool, shared_.descriptorSetLayout);
        writeUniformBufferDescriptor(device(), set, uniformBuffer ? uniformBuffer : zeroUniformBuffer_);
        writeImageAtBindings(device(), set, view, sampler, colorTextureBinding, shadowMapBinding,
                             VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        return set;
    }

    VkDescriptorSet setWithEveryBinding(VkBuffer uniformBuffer)
    {
        return setWithEveryBinding(placeholder_.view, shared_.colorSampler, uniformBuffer);
    }

private:
    TempTree files_;
    DdsTexture placeholder_;
    SharedRenderObjects shared_;
    VkBuffer zeroUniformBuffer_ = VK_NULL_HANDLE;
};
