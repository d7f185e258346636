/*
 * Allocates descriptor sets and fills them with a uniform buffer and sampled images. The functions
 * for two and three textures write binding 0 first and then pass their view and sampler pairs to
 * writeTextures, which batches them into one update; the single-image functions go through the
 * same imageWrite helper. A set comes from allocateDescriptorSet with its bindings unwritten, so
 * it has to be written before a draw uses it, and Vulkan forbids these updates while a pending
 * command buffer still uses the set.
 */
#include "descriptorSetHandling/DescriptorSets.h"

#include "KstLog.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"

namespace {

// One texture as the public functions take it, view before sampler; VkDescriptorImageInfo wants
// the sampler first, so writeTextures swaps the two.
struct ImageBinding {
    VkImageView view;
    VkSampler sampler;
};

// The returned write keeps the address of imageInfo, so the caller's object must outlive the
// vkUpdateDescriptorSets call; a temporary passed here would leave a dangling pointer.
VkWriteDescriptorSet imageWrite(VkDescriptorSet set, uint32_t binding, const VkDescriptorImageInfo& imageInfo)
{
    VkWriteDescriptorSet write{};
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = set;
    write.dstBinding = binding;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    write.pImageInfo = &imageInfo;
    return write;
}

// The colour texture's binding and those after it, in one update call.
template <size_t count>
void writeTextures(VkDevice device, VkDescriptorSet set, const ImageBinding (&textures)[count])
{
    // Both arrays live until the update below, since each write points at its own element of
    // imageInfos. The count is deduced from the braced list at the call.
    VkDescriptorImageInfo imageInfos[count];
    VkWriteDescriptorSet writes[count];
    for (size_t i = 0; i < count; ++i) {
        imageInfos[i] = {textures[i].sampler, textures[i].view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
        // Textures take consecutive bindings: with colorTextureBinding at 1, three textures land
        // at 1, 2 and 3.
        writes[i] = imageWrite(set, colorTextureBinding + static_cast<uint32_t>(i), imageInfos[i]);
    }
    vkUpdateDescriptorSets(device, static_cast<uint32_t>(count), writes, 0, nullptr);
}

} // namespace

VkDescriptorSet allocateDescriptorSet(VkDevice device, VkDescriptorPool pool, VkDescriptorSetLayout layout)
{
    VkDescriptorSetAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocation.descriptorPool = pool;
    allocation.descriptorSetCount = 1;
    allocation.pSetLayouts = &layout;
    VkDescriptorSet set = VK_NULL_HANDLE;
    const VkResult result = vkAllocateDescriptorSets(device, &allocation, &set);
    KST_CHECK_VK(result);
    // Vulkan's error codes are negative, while positive results are status codes and do not count
    // as a failure here.
    if (result < 0)
        KST_FATAL("Allocating a new descriptor set from the given pool and of the given layout failed.");
    return set;
}

void writeUniformBufferDescriptor(VkDevice device, VkDescriptorSet set, VkBuffer uniformBuffer)
{
    // Offset 0 with VK_WHOLE_SIZE covers the buffer to its end, so no block size has to be kept in
    // step here.
    const VkDescriptorBufferInfo bufferInfo{uniformBuffer, 0, VK_WHOLE_SIZE};
    VkWriteDescriptorSet write{};
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = set;
    write.dstBinding = 0;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
    write.pBufferInfo = &bufferInfo;
    vkUpdateDescriptorSets(device, 1, &write, 0, nullptr);
}

void writeDescriptorSetWithTwoTextures(VkDevice device, VkDescriptorSet set, VkBuffer uniformBuffer,
                                       VkImageView view1, VkSampler sampler1, VkImageView view2, VkSampler sampler2)
{
    writeUniformBufferDescriptor(device, set, uniformBuffer);
    writeTextures(device, set, {{view1, sampler1}, {view2, sampler2}});
}

void writeDescriptorSetWithThreeTextures(VkDevice device, VkDescriptorSet set, VkBuffer uniformBuffer,
                                         VkImageView view1, VkSampler sampler1, VkImageView view2, VkSampler sampler2,
                                         VkImageView view3, VkSampler sampler3)
{
    writeUniformBufferDescriptor(device, set, uniformBuffer);
    writeTextures(device, set, {{view1, sampler1}, {view2, sampler2}, {view3, sampler3}});
}

void writeImageDescriptor(VkDevice device, VkDescriptorSet set, VkImageView view, VkSampler sampler, uint32_t binding,
                          VkImageLayout layout)
{
    const VkDescriptorImageInfo imageInfo{sampler, view, layout};
    const VkWriteDescriptorSet write = imageWrite(set, binding, imageInfo);
    vkUpdateDescriptorSets(device, 1, &write, 0, nullptr);
}

void writeImageAtBindings(VkDevice device, VkDescriptorSet set, VkImageView view, VkSampler sampler,
                          uint32_t firstBinding, uint32_t lastBinding, VkImageLayout layout)
{
    // The last binding is included: 2 to 4 writes bindings 2, 3 and 4 in three separate updates. A
    // first binding above the last writes nothing.
    for (uint32_t binding = firstBinding; binding <= lastBinding; ++binding)
        writeImageDescriptor(device, set, view, sampler, binding, layout);
}
