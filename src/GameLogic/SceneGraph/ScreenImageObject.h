#pragma once
// A flat screen-space object that shows one of several JPG or PNG images: one texture and one descriptor set per
// image, the one shown in descriptorSet. The HUD's counter and the start screen are built this way.
//
// The textures are not released with the object: the entry point calls destroyTextures at shut-down, once the
// device is idle and before the object goes.
#include <string>
#include <vector>

#include "GameLogic/SceneGraph/SceneObject.h"
#include "ImageView/Texture.h"

struct TextureUploadContext;

class ScreenImageObject : public SceneObject {
public:
    using SceneObject::SceneObject;

    // Every texture's sampler, view, image and memory, in list order; the records stay, emptied.
    void destroyTextures();

    std::vector<Texture> textures;              // one per image, in image order
    std::vector<VkDescriptorSet> descriptorSets; // one per image, same order

protected:
    // For each path in order (relative to the working directory): the texture loaded from it and a set with the
    // uniform buffer at binding 0 and the image at binding 1, which the hud shaders read, and at bindings 2 to 4.
    // When an image does not load or a set cannot be allocated, the textures loaded so far are released before the
    // error goes on, since no one else can reach them then.
    void addImages(TextureUploadContext& uploadContext, const std::vector<std::string>& paths);
};
