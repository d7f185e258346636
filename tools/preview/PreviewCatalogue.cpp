#include "PreviewCatalogue.h"

#include <glm/gtc/matrix_transform.hpp>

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

MeshPreview normalMapped(const std::string& mesh, const std::string& normalMap, glm::vec3 viewFrom)
{
    MeshPreview preview;
    preview.pictureName = mesh;
    preview.parts = {{meshes + mesh + ".obj"}};
    preview.secondTexture = textures + normalMap;
    preview.viewFrom = viewFrom;
    return preview;
}

MeshPreview specularMapped(const std::string& mesh, const std::string& metallicMap, const std::string& normalMap,
                           glm::vec3 viewFrom)
{
    MeshPreview preview = normalMapped(mesh, metallicMap, viewFrom);
    preview.pipeline = SurfacePipeline::Specular;
    preview.thirdTexture = textures + normalMap;
    return preview;
}

MeshPreview named(const std::string& pictureName, MeshPreview preview)
{
    preview.pictureName = pictureName;
    return preview;
}

// The trees bind their kind's picture as colour and as normal map, whatever their MTL names.
MeshPreview tree(const std::string& mesh, const std::string& texture)
{
    MeshPreview preview = normalMapped(mesh, texture, anySide);
    preview.colorTexture = textures + texture;
    return preview;
}

// Body, head and both arms as the robot's update places them in its mesh space; armSwing is the
// arms' turn about the mesh X axis (the game swings them between 0 and -0.5 radians).
MeshPreview robot(const std::string& pictureName, float armSwing)
{
    const glm::mat4 identity(1.0f);
    const glm::mat4 swing = glm::rotate(identity, armSwing, glm::vec3(1.0f, 0.0f, 0.0f));
    MeshPreview preview = named(pictureName, normalMapped("body", "RoundAluminiumPanel01_4K_Normal.dds", fromMinusZ));
    preview.parts = {
        {meshes + "body.obj"},
        {meshes + "head.obj", glm::translate(identity, glm::vec3(0.0f, 0.1f, 0.0f))},
        {meshes + "arm.obj", glm::translate(identity, glm::vec3(0.1f, 0.0f, 0.0f)) * swing},
        {meshes + "arm.obj", glm::translate(identity, glm::vec3(2.3f, 0.0f, 0.0f)) * swing},
    };
    return preview;
}

} // namespace

std::vector<MeshPreview> meshPreviews()
{
    return {
        normalMapped("Cottage_FREE", "Cottage_Clean_Normal.dds", fromMinusZ),
        tree("tree10", "10_tree.dds"),
        tree("tree4", "4_tree.dds"),
        tree("tree6", "6_tree.dds"),
        tree("tree5", "5_tree.dds"),
        named("tree10_diffuse", tree("tree10", "tree10_diffuse.dds")), // the kinds other than 0-3
        normalMapped("rocks", "rocks_Normal.dds", anySide),
        specularMapped("Scooter", "KR51Metallic.dds", "KR51Normal.dds", fromPlusZ),
        normalMapped("pizza", "paper_0025_normal_opengl_4k.dds", fromAbove),
        specularMapped("UFO", "UFO_Metal_Metallic.dds", "UFO_Metal_Normal.dds", anySide),
        named("UFO_from_below", specularMapped("UFO", "UFO_Metal_Metallic.dds", "UFO_Metal_Normal.dds", fromBelow)),
        normalMapped("body", "RoundAluminiumPanel01_4K_Normal.dds", fromMinusZ),
        normalMapped("head", "RoundAluminiumPanel01_4K_Normal.dds", fromMinusZ),
        normalMapped("arm", "RoundAluminiumPanel01_4K_Normal.dds", fromMinusZ),
        robot("robot", 0.0f),
        robot("robot_arms_swung", -0.5f),
        normalMapped("waterGun", "WaterGun_Normal.dds", fromPlusX),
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
