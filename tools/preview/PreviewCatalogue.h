#pragma once
// What the preview draws: each mesh built as its game object builds it (the same recipe of textures, samplers and
// material factors) and drawn with the same pipeline, and each full-screen image and HUD counter image.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "GameLogic/Run/SharedRenderObjects.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"

enum class SurfacePipeline { Normal, Specular };

struct MeshPart {
    TexturedObjectRecipe recipe; // meshPath: "assets/meshes/....obj", relative to the repository root
    glm::mat4 placement{1.0f};   // where the part sits in the picture's model space
};

struct MeshPreview {
    std::string pictureName;     // "<pictureName>.png"
    std::vector<MeshPart> parts;
    SurfacePipeline pipeline = SurfacePipeline::Normal;
    glm::vec3 viewFrom{0.9f, 0.6f, 1.1f}; // from the model's centre towards the camera
    bool castsShadow = true;              // the gun casts none in the game
};

enum class ScreenLayout { FullScreen, HudCounter };

struct ScreenPreview {
    std::string pictureName;
    std::string imagePath;       // "assets/textures/....png/jpg", relative to the repository root
    ScreenLayout layout = ScreenLayout::FullScreen;
};

// The recipes take their samplers from `shared`.
std::vector<MeshPreview> meshPreviews(const SharedRenderObjects& shared);
std::vector<ScreenPreview> screenPreviews();
