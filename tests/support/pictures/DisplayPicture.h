#pragma once
// Pictures the end-to-end driver looks at: captures of the display as xwd writes them, and image files
// (PNG, JPG, binary PPM) such as the game's assets or its screenshots.
#include <optional>
#include <string>

#include "PictureFiles.h"

// An xwd file (told by its header: a true-colour ZPixmap of 24 or 32 bits per pixel), else any image
// stb_image reads; empty when the file is neither, or shorter than its header says.
std::optional<RgbPicture> readPicture(const std::string& path);
