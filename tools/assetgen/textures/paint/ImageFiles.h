#pragma once
// Writes painted pictures as the game's texture files.
#include <filesystem>

#include "Canvas.h"
#include "DdsWriter.h"

// DDS with the full mip chain down to 1 x 1.
void writeDds(const std::filesystem::path& path, const Canvas& canvas, BlockFormat format);
void writePng(const std::filesystem::path& path, const Canvas& canvas);
void writeJpg(const std::filesystem::path& path, const Canvas& canvas);
