/*
 * Fills the recipe that places and textures a piece of scenery, then builds an object from it and
 * marks it as moved by physics; recipe fields not set here keep their defaults.
 */
#include "GameLogic/SceneGraph/SceneryConstruction.h"

TexturedObjectRecipe sceneryRecipe(const std::string& meshPath, const std::string& meshError,
                                   const glm::mat4& placement, TextureSlot color, TextureSlot normalMap)
{
    TexturedObjectRecipe recipe;
    recipe.meshPath = meshPath;
    recipe.meshError = meshError;
    recipe.placement = placement;
    recipe.color = color;
    recipe.normalMap = normalMap;
    return recipe;
}

void buildSceneryObject(SceneObjectWithPhysics& object, const TexturedObjectRecipe& recipe,
                        const DdsUploadArgs& upload, const ShadowMap& shadowMap)
{
    buildTexturedObject(object, recipe, upload, shadowMap);
    // Set after the build, so this value stands; it reaches the GPU with the next copyUniforms.
    object.uniforms.objectColor = glm::vec4(0.4f, 0.26f, 0.13f, 1.0f);
    // Stored directly: the body stays dynamic (or static with mass 0) and the world matrix follows it.
    object.state = NodeState::Physical;
}
