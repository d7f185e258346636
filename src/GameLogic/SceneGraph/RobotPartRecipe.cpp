/*
 * Fills the construction recipe shared by the robot's parts, which differ in mesh, error text and
 * shininess.
 */
#include "GameLogic/SceneGraph/RobotPartRecipe.h"

TexturedObjectRecipe robotPartRecipe(const std::string& meshFile, const std::string& meshError, float shininess,
                                     VkSampler colorSampler, VkSampler normalSampler)
{
    TexturedObjectRecipe recipe;
    // Takes a bare file name: "arm.obj" becomes "assets/meshes/arm.obj".
    recipe.meshPath = "assets/meshes/" + meshFile;
    recipe.meshError = meshError;
    recipe.fixedFactors = MaterialFactors{0.1f, 0.2f, 1.0f, shininess};
    recipe.color = {"", colorSampler};
    recipe.normalMap = {"assets/textures/RoundAluminiumPanel01_4K_Normal.dds", normalSampler};
    return recipe;
}
