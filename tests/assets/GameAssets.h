#pragma once
// The asset files the game opens by name, and how many scene objects draw each mesh.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline const std::filesystem::path assetsDir = "assets";
inline const std::filesystem::path meshesDir = assetsDir / "meshes";
inline const std::filesystem::path texturesDir = assetsDir / "textures";
inline const std::filesystem::path shadersDir = assetsDir / "shaders_vk";
inline const std::filesystem::path shadowShaderPath = shadersDir / "vertShadow.spv";

inline const std::vector<std::string> gameMeshFiles = {
    "Cottage_FREE.obj", "tree10.obj", "tree4.obj", "tree6.obj", "tree5.obj", "rocks.obj", "Scooter.obj",
    "pizza.obj", "UFO.obj", "body.obj", "head.obj", "arm.obj", "waterGun.obj",
};

inline const std::vector<std::string> gameTextureFiles = {
    "Cottage_Clean_Normal.dds", "10_tree.dds", "4_tree.dds", "6_tree.dds", "5_tree.dds", "tree10_diffuse.dds",
    "rocks_Normal.dds", "KR51BaseColor.dds", "KR51Metallic.dds", "KR51Normal.dds",
    "paper_0025_normal_opengl_4k.dds", "UFO_Metal_Metallic.dds", "UFO_Metal_Normal.dds",
    "RoundAluminiumPanel01_4K_Normal.dds", "WaterGun_Normal.dds", "GrassGravel01_1K_BaseColor.dds",
    "GrassGravel01_1K_Normal.dds", "GrassGravel01_1K_Height.dds",
    "brickwall.jpg", "brickwall_specular.png", "brickwall_normal.jpg",
    "1pizza.jpg", "2pizza.jpg", "3pizza.jpg", "4pizza.jpg", "5pizza.jpg",
    "screen0.png", "screen1.png", "screen2.png", "screen3.png",
};

// Objects that get one descriptor set per textured material of their mesh, counted per mesh.
struct MeshUse {
    std::string mesh;
    int objects;
};
inline const std::vector<MeshUse> meshUses = {
    {"waterGun.obj", 1},
    {"Cottage_FREE.obj", 6},
    {"tree4.obj", 12 + 4}, // the trees beside the houses are of kind 1; random trees cycle kinds 0-3
    {"tree10.obj", 4},
    {"tree6.obj", 4},
    {"tree5.obj", 3},
    {"rocks.obj", 15},
    {"UFO.obj", 1},
    {"pizza.obj", 1 + 5 + 1}, // the pile itself, its five pizzas, the carried pizza
    {"body.obj", 2},
    {"head.obj", 2},
    {"arm.obj", 4},
};

// Objects with a fixed number of sets: street 1, walls 4, scooter 1, crosshair 1, HUD 5, screens 4.
constexpr int fixedDescriptorSets = 1 + 4 + 1 + 1 + 5 + 4;

constexpr int descriptorPoolSets = 100;
constexpr int descriptorPoolUniformBuffers = 500;
constexpr int descriptorPoolImageSamplers = 500;
constexpr int imageSamplersPerSet = 4; // bindings 1 to 4 of the shared layout

// Regular files directly in folder whose extension is one of extensions, sorted by name.
std::vector<std::filesystem::path> filesWithExtension(const std::filesystem::path& folder,
                                                      const std::vector<std::string>& extensions);

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);
// The file's whole 32-bit words in the machine's byte order (a partial last word is left out).
std::vector<uint32_t> readFileWords(const std::filesystem::path& path);
std::string readFileText(const std::filesystem::path& path);
