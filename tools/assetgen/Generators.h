#pragma once
// Each generator writes its files below the given assets folder (e.g. <root>/assets), deterministically.
#include <filesystem>

void generateMeshes(const std::filesystem::path& assetsDir);   // meshes/*.obj + *.mtl
void generateTextures(const std::filesystem::path& assetsDir); // textures/*.dds, *.jpg, *.png (not the screens)
void generateScreens(const std::filesystem::path& assetsDir);  // textures/screen0..3.png
