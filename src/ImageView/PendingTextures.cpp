/*
 * Loads a list of textures as a unit and holds them until keep takes them out; the failure path
 * and the destructor share one release.
 */
#include "ImageView/PendingTextures.h"

#include <utility>

#include "ImageView/TextureUploadContext.h"

PendingTextures::PendingTextures(TextureUploadContext& uploadContext, VkDevice device,
                                 const std::vector<std::string>& paths)
{
    textures_.reserve(paths.size());
    try {
        for (const std::string& path : paths) {
            // The entry joins the list before it is loaded, so release also reaches handles that a
            // failed load had already stored.
            Texture& texture = textures_.emplace_back();
            texture.device = device;
            uploadContext.createTexture(path, &texture);
        }
    } catch (...) {
        release();
        throw;
    }
}

PendingTextures::~PendingTextures()
{
    release();
}

std::vector<Texture> PendingTextures::keep()
{
    return std::exchange(textures_, {});
}

void PendingTextures::release()
{
    for (Texture& texture : textures_)
        destroyTexture(texture);
    textures_.clear();
}
