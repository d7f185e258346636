#pragma once
// DDS textures: every mip level of a BC1-BC3 file copied into a framework image, sampled through a 2D view.
#include <string>

#include <vulkan/vulkan.h>

// The image and its memory belong to the framework (kstDestroyImageAndItsBackingMemory); the view belongs to the
// holder (vkDestroyImageView).
struct DdsTexture {
    VkImage image = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
};

// `path` is an asset name such as "assets/textures/rocks_Normal.dds", found through the asset search. All levels
// are recorded into one command buffer from `commandPool` and submitted once; the call returns when the image is
// in VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL at every level. `cmdPipelineBarrier2` is used only when
// `useSynchronization2` is true.
DdsTexture loadDdsTexture(VkDevice device, VkQueue queue, VkCommandPool commandPool, std::string path,
                          bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2);

// A 2D colour view over every mip level of one layer; fatal when it cannot be created.
VkImageView createImageView(VkDevice device, VkImage image, VkFormat format);
