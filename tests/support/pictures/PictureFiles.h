#pragma once
// The frames as pictures: the framework's PPM screenshot read back, written as PNG, and the test
// for a frame in which nothing was drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RgbPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb; // rows top to bottom, three bytes per pixel
};

// Binary PPM ("P6", width, height, 255); empty when the file is missing or not of that form.
std::optional<RgbPicture> readPpm(const std::string& path);
bool writePng(const std::string& path, const RgbPicture& picture);
// The pixels that differ visibly (by more than 8 in a channel) from the RGB colour `reference`.
size_t pixelsDifferingFrom(const RgbPicture& picture, const uint8_t* reference);
// True when hardly a pixel (under one in a thousand) differs visibly from the top-left one.
bool looksFlat(const RgbPicture& picture);
