#pragma once
// Pictures the end-to-end driver looks at: captures of the display as xwd writes them, and image files
// (PNG, JPG, binary PPM) such as the game's assets or its screenshots.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // rows top to bottom, three bytes per pixel
};

// An xwd file (told by its header: a true-colour ZPixmap of 24 or 32 bits per pixel), else any image
// stb_image reads; empty when the file is neither, or shorter than its header says.
std::optional<RgbImage> readPicture(const std::string& path);
