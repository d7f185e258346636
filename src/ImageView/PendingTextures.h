#pragma once
// The JPG and PNG textures of an object under construction. No destructor runs for an object whose constructor
// fails, so until the object takes them (keep), they are released here: when one of them does not load, and when
// a later step of the construction fails.
//
//   PendingTextures loaded(uploadContext, device, {"assets/textures/a.jpg", "assets/textures/b.png"});
//   ... steps that may fail, using loaded.textures() ...
//   textures = loaded.keep();
#include <string>
#include <vector>

#include <vulkan/vulkan.h>

#include "ImageView/Texture.h"

struct TextureUploadContext;

class PendingTextures {
public:
    // Each path in order, as a texture of `device`.
    PendingTextures(TextureUploadContext& uploadContext, VkDevice device, const std::vector<std::string>& paths);
    ~PendingTextures();
    PendingTextures(const PendingTextures&) = delete;
    PendingTextures& operator=(const PendingTextures&) = delete;

    const std::vector<Texture>& textures() const { return textures_; }
    // Hands the textures over; their release is then the caller's.
    std::vector<Texture> keep();

private:
    void release();

    std::vector<Texture> textures_;
};
