#pragma once
// The common construction of a textured scene object: uniform buffer, OBJ mesh, baked placement, upload,
// material factors and the descriptor sets. Each object class gives only its own values in a recipe.
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <vulkan/vulkan.h>

#include "GameLogic/SceneGraph/UniformBlock.h"
#include "geometry/ObjMeshLoading.h"
#include "shadowMap/ShadowMap.h"

class SceneObject;

// The DDS upload arguments of the world set-up.
struct DdsUploadArgs {
    VkCommandPool commandPool = VK_NULL_HANDLE;
    bool useSynchronization2 = false;
    PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2 = nullptr;
};

// One texture of a set: a fixed DDS asset name, or (empty path) "assets/textures/" + the material's diffuse name.
struct TextureSlot {
    std::string path;
    VkSampler sampler = VK_NULL_HANDLE;
};

// The three-matrix placement: translation x rotation x scale.
struct ThreeMatrixPlacement {
    glm::mat4 rotation{1.0f};
    glm::mat4 scale{1.0f};
    glm::mat4 translation{1.0f};
};

struct TexturedObjectRecipe {
    std::string meshPath;  // "assets/meshes/..."
    std::string meshError; // the runtime error's text when the mesh does not load
    std::optional<glm::mat4> placement;
    std::optional<ThreeMatrixPlacement> threeMatrixPlacement;
    // Written once after the upload; without them each material's Ka, Kd, Ks and Ns are taken in turn.
    std::optional<MaterialFactors> fixedFactors;
    TextureSlot color;
    TextureSlot normalMap;
    // With a metallic texture the set holds colour, metallic and normal map; without one the normal map is bound
    // in the metallic texture's place as well.
    std::optional<TextureSlot> metallic;
    // One descriptorSet for the whole mesh, whatever the materials say, instead of one set per textured material.
    bool singleSet = false;
};

// Steps 2 to 6 of the construction on an object whose base is built. Raises std::runtime_error(meshError) when
// the mesh does not load; the uniform buffer exists before anything can fail.
void buildTexturedObject(SceneObject& object, const TexturedObjectRecipe& recipe, const DdsUploadArgs& upload,
                         const ShadowMap& shadowMap);

// The shadow map's depth view and sampler at its binding, in VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL.
void writeShadowMapDescriptor(VkDevice device, VkDescriptorSet set, const ShadowMap& shadowMap);

// Loads a DDS asset for the object and keeps its view in ownedImageViews.
VkImageView loadOwnedDdsTexture(SceneObject& object, const DdsUploadArgs& upload, const std::string& path);

// The object's uniform buffer, the colour texture at binding 1, the normal map at 2 and again at 3 (which the
// normal pipeline never reads), the shadow map.
void writeTwoTextureSet(SceneObject& object, VkDescriptorSet set, VkImageView color, VkSampler colorSampler,
                        VkImageView normalMap, VkSampler normalSampler, const ShadowMap& shadowMap);

// The material factors of the uniform block.
void applyFactors(UniformBlock& uniforms, const MaterialFactors& factors);

// A 288-byte host-coherent buffer with transfer-destination and uniform-buffer use (0x12).
VkBuffer createUniformBuffer();
