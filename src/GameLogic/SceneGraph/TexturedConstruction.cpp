/*
 * Turns a recipe into a drawable textured object. buildTexturedObject makes the uniform buffer,
 * loads and places the mesh, uploads it, then hands the descriptor work to SetBuilder, which loads
 * the textures and writes either one set for the whole object or one per textured material. The
 * small functions below it can also be called on their own by objects that build themselves
 * another way, and they work on the SceneObject they are given. The mesh must be loaded before the
 * sets are built, because the loop over materials reads what the load left in the object.
 */
#include "GameLogic/SceneGraph/TexturedConstruction.h"

#include <stdexcept>

#include "GameLogic/SceneGraph/SceneObject.h"
#include "ImageView/DdsTexture.h"
#include "VulkanKestrel.h"
#include "descriptorSetHandling/DescriptorSets.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"

namespace {

const std::string textureFolder = "assets/textures/";

// Holds references only, so the object, the upload arguments and the shadow map must outlive it;
// buildTexturedObject keeps it as a local for that reason.
class SetBuilder {
public:
    SetBuilder(SceneObject& object, const DdsUploadArgs& upload, const ShadowMap& shadowMap)
        : object_(object), upload_(upload), shadowMap_(shadowMap)
    {
    }

    // Colour texture, a new set, the further textures, then the writes; the set is returned.
    VkDescriptorSet build(const TexturedObjectRecipe& recipe, const std::string& materialTexture)
    {
        // An empty recipe path selects the material's texture. With a material name of "bark.dds"
        // the path becomes "assets/textures/bark.dds".
        const VkImageView color = load(recipe.color.path.empty() ? textureFolder + materialTexture
                                                                 : recipe.color.path);
        // Each call takes one more set from the object's pool, so the pool needs room for one set
        // per textured material.
        const VkDescriptorSet set = allocateDescriptorSet(object_.device, object_.descriptorPool,
                                                          object_.descriptorSetLayout);
        if (recipe.metallic) {
            const VkImageView metallic = load(recipe.metallic->path);
            const VkImageView normalMap = load(recipe.normalMap.path);
            writeDescriptorSetWithThreeTextures(object_.device, set, object_.uniformBuffer, color,
                                                recipe.color.sampler, metallic, recipe.metallic->sampler, normalMap,
                                                recipe.normalMap.sampler);
            writeShadowMapDescriptor(object_.device, set, shadowMap_);
        } else {
            const VkImageView normalMap = load(recipe.normalMap.path);
            writeTwoTextureSet(object_, set, color, recipe.color.sampler, normalMap, recipe.normalMap.sampler,
                               shadowMap_);
        }
        return set;
    }

private:
    // Nothing is cached: a recipe without a metallic texture and a mesh with three textured
    // materials lead to six loads, the normal map being read three times.
    VkImageView load(const std::string& path) { return loadOwnedDdsTexture(object_, upload_, path); }

    SceneObject& object_;
    const DdsUploadArgs& upload_;
    const ShadowMap& shadowMap_;
};

} // namespace

void applyFactors(UniformBlock& uniforms, const MaterialFactors& factors)
{
    // Only the block in main memory changes here; the uniform buffer is not written.
    uniforms.ambientFactor = factors.ambient;
    uniforms.diffuseFactor = factors.diffuse;
    uniforms.specularFactor = factors.specular;
    uniforms.shininess = factors.shininess;
}

VkBuffer createUniformBuffer()
{
    // The size follows UniformBlock, and host-coherent memory spares the writer an explicit flush.
    return kstCreateHostCoherentBufferWithBackingMemory(
        sizeof(UniformBlock), VK_BUFFER_USAGE_TRANSFER_DST_BIT | VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
}

void writeShadowMapDescriptor(VkDevice device, VkDescriptorSet set, const ShadowMap& shadowMap)
{
    // The layout named here must be the one the depth image is in when a shader samples it.
    writeImageDescriptor(device, set, shadowMap.depthImageView, shadowMap.sampler,
                         static_cast<uint32_t>(shadowMap.descriptorBinding),
                         VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
}

VkImageView loadOwnedDdsTexture(SceneObject& object, const DdsUploadArgs& upload, const std::string& path)
{
    const DdsTexture texture = loadDdsTexture(object.device, object.queue, upload.commandPool, path,
                                              upload.useSynchronization2, upload.cmdPipelineBarrier2);
    // The view is recorded at once, so the object has it even if a later step of the construction
    // fails.
    object.ownedImageViews.push_back(texture.view);
    return texture.view;
}

void writeTwoTextureSet(SceneObject& object, VkDescriptorSet set, VkImageView color, VkSampler colorSampler,
                        VkImageView normalMap, VkSampler normalSampler, const ShadowMap& shadowMap)
{
    writeDescriptorSetWithTwoTextures(object.device, set, object.uniformBuffer, color, colorSampler, normalMap,
                                      normalSampler);
    // With this write, sets with and without a metallic texture fill the same image bindings.
    writeImageAtBindings(object.device, set, normalMap, normalSampler, normalOrHeightMapBinding,
                         normalOrHeightMapBinding, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    writeShadowMapDescriptor(object.device, set, shadowMap);
}

void buildTexturedObject(SceneObject& object, const TexturedObjectRecipe& recipe, const DdsUploadArgs& upload,
                         const ShadowMap& shadowMap)
{
    object.uniformBuffer = createUniformBuffer();
    if (!object.loadModel(recipe.meshPath.c_str()))
        throw std::runtime_error(recipe.meshError);
    // Both placements change geometryData itself, so they must come before the upload below. A
    // recipe that sets both has them baked in this order.
    if (recipe.placement)
        object.bakeTransform(object.geometryData, *recipe.placement);
    if (recipe.threeMatrixPlacement)
        object.bakeTransform(object.geometryData, recipe.threeMatrixPlacement->rotation,
                             recipe.threeMatrixPlacement->scale, recipe.threeMatrixPlacement->translation);
    object.geometryBuffers = createAndUploadIntoGpuMemory(object.geometryData);
    if (recipe.fixedFactors)
        applyFactors(object.uniforms, *recipe.fixedFactors);

    SetBuilder sets(object, upload, shadowMap);
    // A single set gets an empty material name, so such a recipe has to name its colour texture.
    // Without fixedFactors it also leaves the factors as they were, since only the loop below
    // reads them from materials.
    if (recipe.singleSet) {
        object.descriptorSet = sets.build(recipe, std::string());
        return;
    }
    for (std::size_t i = 0; i < object.materials.size(); ++i) {
        const tinyobj::material_t& material = object.materials[i];
        // Each pass overwrites the same uniforms, so the last material's factors remain after the
        // loop, even if that material has no texture.
        if (!recipe.fixedFactors)
            applyFactors(object.uniforms, materialFactorsOf(material));
        // A material without a diffuse name gets no entry in the map, even when the recipe names a
        // fixed colour texture. The key is the material's index, so gaps are possible.
        if (!material.diffuse_texname.empty())
            object.materialDescriptorSets[static_cast<int>(i)] = sets.build(recipe, material.diffuse_texname);
    }
}
