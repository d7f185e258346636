#pragma once
// Allocation and writing of descriptor sets of the shared layout: binding 0 the object's uniform buffer,
// bindings 1 to 4 combined image samplers (4 the shadow map).
#include <cstdint>

#include <vulkan/vulkan.h>

// Fatal when the pool refuses (a negative result).
VkDescriptorSet allocateDescriptorSet(VkDevice device, VkDescriptorPool pool, VkDescriptorSetLayout layout);

// Binding 0: the whole buffer.
void writeUniformBufferDescriptor(VkDevice device, VkDescriptorSet set, VkBuffer uniformBuffer);
// Binding 0, then bindings 1 and 2 in VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL.
void writeDescriptorSetWithTwoTextures(VkDevice device, VkDescriptorSet set, VkBuffer uniformBuffer,
                                       VkImageView view1, VkSampler sampler1, VkImageView view2, VkSampler sampler2);
// Binding 0, then bindings 1, 2 and 3 in VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL.
void writeDescriptorSetWithThreeTextures(VkDevice device, VkDescriptorSet set, VkBuffer uniformBuffer,
                                         VkImageView view1, VkSampler sampler1, VkImageView view2, VkSampler sampler2,
                                         VkImageView view3, VkSampler sampler3);
// One combined image sampler at the given binding, in the given layout.
void writeImageDescriptor(VkDevice device, VkDescriptorSet set, VkImageView view, VkSampler sampler, uint32_t binding,
                          VkImageLayout layout);
// Every image binding of a set that a draw binds must hold an image, even one its shaders never read: lavapipe
// (Mesa 22.3) crashes on a bound set with an unwritten image binding, and the validation layer says nothing. An
// object whose shaders read fewer images than the layout has therefore writes an image that its set already holds
// at the others: this writes it at each binding from firstBinding to lastBinding. What is drawn stays the same.
void writeImageAtBindings(VkDevice device, VkDescriptorSet set, VkImageView view, VkSampler sampler,
                          uint32_t firstBinding, uint32_t lastBinding, VkImageLayout layout);
