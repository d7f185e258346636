#pragma once
// What the preview draws: each mesh with the textures and pipeline its game object uses, and each
// full-screen image and HUD counter image.
#include <string>
#include <vector>

#include <glm/glm.hpp>

enum class SurfacePipeline { Normal, Specular };

struct MeshPart {
    std::string meshPath;              // "assets/meshes/....obj", relative to the repository root
    glm::mat4 placement{1.0f};         // where the part sits in the picture's model space
};

struct MeshPreview {
    std::string pictureName;           // "<pictureName>.png"
    std::vector<MeshPart> parts;
    SurfacePipeline pipeline = SurfacePipeline::Normal;
    // Empty: the diffuse texture the part's MTL names.
    std::string colorTexture;
    // Normal pipeline: the normal map; specular pipeline: the metallic map.
    std::string secondTexture;
    // Specular pipeline only: the normal map.
    std::string thirdTexture;
    glm::vec3 viewFrom{0.9f, 0.6f, 1.1f}; // from the model's centre towards the camera
};

enum class ScreenLayout { FullScreen, HudCounter };

struct ScreenPreview {
    std::string pictureName;
    std::string imagePath;             // "assets/textures/....png/jpg", relative to the repository root
    ScreenLayout layout = ScreenLayout::FullScreen;
};

std::vector<MeshPreview> meshPreviews();
std::vector<ScreenPreview> screenPreviews();
