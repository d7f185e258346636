/*
 * Loads a list of images into textures and descriptor sets with matching indices, and releases the
 * textures on request. uniformBuffer must exist before addImages, since each new set refers to it.
 */
#include "GameLogic/SceneGraph/ScreenImageObject.h"

#include "descriptorSetHandling/DescriptorSets.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"
#include "ImageView/TextureUploadContext.h"
#include "ImageView/PendingTextures.h"

void ScreenImageObject::destroyTextures()
{
    for (Texture& texture : textures)
        destroyTexture(texture);
}

void ScreenImageObject::addImages(TextureUploadContext& uploadContext, const std::vector<std::string>& paths)
{
    PendingTextures loaded(uploadContext, device, paths);
    for (const Texture& image : loaded.textures()) {
        const VkDescriptorSet set = allocateDescriptorSet(device, descriptorPool, descriptorSetLayout);
        descriptorSets.push_back(set);
        writeUniformBufferDescriptor(device, set, uniformBuffer);
        writeImageAtBindings(device, set, image.view, image.sampler, colorTextureBinding, shadowMapBinding,
                             VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    }
    // Ownership moves here last, after the steps that can fail. The list is replaced while
    // descriptorSets grows, so the indices match only with one call per object.
    textures = loaded.keep();
}
