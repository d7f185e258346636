#include "GameLogic/SceneGraph/ScreenImageObject.h"

#include "descriptorSetHandling/DescriptorSets.h"
#include "ImageView/TextureUploadContext.h"

void ScreenImageObject::destroyTextures()
{
    for (Texture& texture : textures)
        destroyTexture(texture);
}

void ScreenImageObject::addImages(TextureUploadContext& uploadContext, const std::vector<std::string>& paths)
{
    try {
        for (const std::string& path : paths)
            addImage(uploadContext, path);
    } catch (...) {
        destroyTextures();
        throw;
    }
}

void ScreenImageObject::addImage(TextureUploadContext& uploadContext, const std::string& path)
{
    Texture texture;
    texture.device = device;
    textures.push_back(texture);
    uploadContext.createTexture(path, &textures.back());
    const Texture& image = textures.back();

    const VkDescriptorSet set = allocateDescriptorSet(device, descriptorPool, descriptorSetLayout);
    descriptorSets.push_back(set);
    writeUniformBufferDescriptor(device, set, uniformBuffer);
    for (uint32_t binding = 1; binding <= 4; ++binding)
        writeImageDescriptor(device, set, image.view, image.sampler, binding, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
}
