#include "PreviewCatalogue.h"

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/SceneGraph/RobotPartRecipe.h"
#include "GameLogic/SceneGraph/TreeObject.h"

namespace {

const std::string meshes = "assets/meshes/";
const std::string textures = "assets/textures/";

// The faces the game shows first: the cottage's door and the robot's face look along -Z, the
// scooter points along +Z, the water gun's barrel along +X.
const glm::vec3 fromMinusZ{-0.8f, 0.55f, -1.0f};
const glm::vec3 fromPlusZ{1.0f, 0.5f, 0.9f};
const glm::vec3 fromPlusX{1.0f, 0.45f, 0.6f};
const glm::vec3 fromAbove{0.5f, 1.3f, 0.8f};
// Trees, rocks and the saucer look much the same from every side.
const glm::vec3 anySide = MeshPreview{}.viewFrom;
// The saucer flies overhead: the player sees it from below.
const glm::vec3 fromBelow{0.9f, -0.5f, 1.1f};

MeshPreview onePart(const std::string& pictureName, TexturedObjectRecipe recipe, glm::vec3 viewFrom)
{
    recipe.meshError = recipe.meshPath + " does not load";
    MeshPreview preview;
    preview.pictureName = pictureName;
    preview.parts = {{recipe}};
    preview.viewFrom = viewFrom;
    return preview;
}

// The material's colour texture and a fixed normal map, as the houses, rocks, pizzas and the gun have them.
MeshPreview normalMapped(const std::string& mesh, const std::string& normalMap, glm::vec3 viewFrom,
                         const SharedRenderObjects& shared)
{
    TexturedObjectRecipe recipe;
    recipe.meshPath = meshes + mesh + ".obj";
    recipe.color = {"", shared.colorSampler};
    recipe.normalMap = {textures + normalMap, shared.normalSampler};
    return onePart(mesh, recipe, viewFrom);
}

// The material's colour texture, a metallic map and a normal map through the specular pipeline: the spaceship.
MeshPreview specularMapped(const std::string& mesh, const std::string& metallicMap, const std::string& normalMap,
                           glm::vec3 viewFrom, const SharedRenderObjects& shared)
{
    TexturedObjectRecipe recipe;
    recipe.meshPath = meshes + mesh + ".obj";
    recipe.color = {"", shared.colorSampler};
    recipe.metallic = TextureSlot{textures + metallicMap, shared.metallicSampler};
    recipe.normalMap = {textures + normalMap, shared.normalSampler};
    MeshPreview preview = onePart(mesh, recipe, viewFrom);
    preview.pipeline = SurfacePipeline::Specular;
    return preview;
}

// The scooter: its own colour texture and fixed factors in one set for the whole mesh.
MeshPreview scooter(const SharedRenderObjects& shared)
{
    MeshPreview preview = specularMapped("Scooter", "KR51Metallic.dds", "KR51Normal.dds", fromPlusZ, shared);
    TexturedObjectRecipe& recipe = preview.parts[0].recipe;
    recipe.color.path = textures + "KR51BaseColor.dds";
    recipe.fixedFactors = MaterialFactors{0.1f, 0.2f, 1.0f, 32.0f};
    recipe.singleSet = true;
    return preview;
}

MeshPreview pizza(const SharedRenderObjects& shared)
{
    MeshPreview preview = normalMapped("pizza", "paper_0025_normal_opengl_4k.dds", fromAbove, shared);
    preview.parts[0].recipe.fixedFactors = MaterialFactors{0.2f, 0.8f, 0.1f, 2.0f};
    return preview;
}

// A tree of the given kind binds the kind's picture as colour and as normal map, whatever its MTL names.
MeshPreview tree(int kind, const std::string& pictureName, const SharedRenderObjects& shared)
{
    TexturedObjectRecipe recipe;
    recipe.meshPath = TreeObject::getMeshPath(kind);
    recipe.color = {TreeObject::getTexturePath(kind), shared.colorSampler};
    recipe.normalMap = {TreeObject::getTexturePath(kind), shared.normalSampler};
    return onePart(pictureName, recipe, anySide);
}

TexturedObjectRecipe robotBody(const SharedRenderObjects& shared)
{
    return robotPartRecipe("body.obj", "body.obj does not load", 64.0f, shared.colorSampler, shared.normalSampler);
}
TexturedObjectRecipe robotHead(const SharedRenderObjects& shared)
{
    return robotPartRecipe("head.obj", "head.obj does not load", 32.0f, shared.colorSampler, shared.normalSampler);
}
TexturedObjectRecipe robotArm(const SharedRenderObjects& shared)
{
    return robotPartRecipe("arm.obj", "arm.obj does not load", 64.0f, shared.colorSampler, shared.normalSampler);
}

// Body, head and both arms as the robot's update places them in its mesh space; armSwing is the
// arms' turn about the mesh X axis (the game swings them between 0 and -0.5 radians).
MeshPreview robot(const std::string& pictureName, float armSwing, const SharedRenderObjects& shared)
{
    const glm::mat4 identity(1.0f);
    const glm::mat4 swing = glm::rotate(identity, armSwing, glm::vec3(1.0f, 0.0f, 0.0f));
    MeshPreview preview = onePart(pictureName, robotBody(shared), fromMinusZ);
    preview.parts.push_back({robotHead(shared), glm::translate(identity, glm::vec3(0.0f, 0.1f, 0.0f))});
    preview.parts.push_back({robotArm(shared), glm::translate(identity, glm::vec3(0.1f, 0.0f, 0.0f)) * swing});
    preview.parts.push_back({robotArm(shared), glm::translate(identity, glm::vec3(2.3f, 0.0f, 0.0f)) * swing});
    return preview;
}

MeshPreview gun(const SharedRenderObjects& shared)
{
    MeshPreview preview = normalMapped("waterGun", "WaterGun_Normal.dds", fromPlusX, shared);
    preview.castsShadow = false;
    return preview;
}

MeshPreview named(const std::string& pictureName, MeshPreview preview)
{
    preview.pictureName = pictureName;
    return preview;
}

} // namespace

std::vector<MeshPreview> meshPreviews(const SharedRenderObjects& shared)
{
    return {
        normalMapped("Cottage_FREE", "Cottage_Clean_Normal.dds", fromMinusZ, shared),
        tree(0, "tree10", shared),
        tree(1, "tree4", shared),
        tree(2, "tree6", shared),
        tree(3, "tree5", shared),
        tree(4, "tree10_diffuse", shared), // the kinds other than 0-3
        normalMapped("rocks", "rocks_Normal.dds", anySide, shared),
        scooter(shared),
        pizza(shared),
        specularMapped("UFO", "UFO_Metal_Metallic.dds", "UFO_Metal_Normal.dds", anySide, shared),
        named("UFO_from_below",
              specularMapped("UFO", "UFO_Metal_Metallic.dds", "UFO_Metal_Normal.dds", fromBelow, shared)),
        onePart("body", robotBody(shared), fromMinusZ),
        onePart("head", robotHead(shared), fromMinusZ),
        onePart("arm", robotArm(shared), fromMinusZ),
        robot("robot", 0.0f, shared),
        robot("robot_arms_swung", -0.5f, shared),
        gun(shared),
    };
}

std::vector<ScreenPreview> screenPreviews()
{
    std::vector<ScreenPreview> previews;
    for (int i = 0; i <= 3; ++i) {
        const std::string name = "screen" + std::to_string(i);
        previews.push_back({name, textures + name + ".png", ScreenLayout::FullScreen});
    }
    for (int i = 1; i <= 5; ++i) {
        const std::string name = std::to_string(i) + "pizza";
        previews.push_back({name, textures + name + ".jpg", ScreenLayout::HudCounter});
    }
    return previews;
}
