/*
 * Reads binary PPM pictures, writes them as PNG and tells whether a picture is practically one
 * colour. All three work on tightly packed rows of three bytes per pixel.
 */
#include "PictureFiles.h"

#include <cstdlib>
#include <fstream>

#include <stb_image_write.h>

std::optional<RgbPicture> readPpm(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    RgbPicture picture;
    file >> magic >> picture.width >> picture.height >> maximum;
    // Extraction stops before this byte; left in place, it would shift every colour by one.
    file.get(); // the newline that ends the header
    if (!file || magic != "P6" || maximum != 255 || picture.width == 0 || picture.height == 0)
        return std::nullopt;
    picture.rgb.resize(size_t(picture.width) * picture.height * 3);
    // A file shorter than its header promises sets the fail state and is rejected below.
    file.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    if (!file)
        return std::nullopt;
    return picture;
}

bool writePng(const std::string& path, const RgbPicture& picture)
{
    return stbi_write_png(path.c_str(), int(picture.width), int(picture.height), 3, picture.rgb.data(),
                          int(picture.width * 3)) != 0;
}

bool looksFlat(const RgbPicture& picture)
{
    constexpr int visibleStep = 8;
    const uint8_t* first = picture.rgb.data();
    size_t differing = 0;
    for (size_t i = 0; i < picture.rgb.size(); i += 3) {
        const uint8_t* pixel = first + i;
        if (std::abs(pixel[0] - first[0]) > visibleStep || std::abs(pixel[1] - first[1]) > visibleStep ||
            std::abs(pixel[2] - first[2]) > visibleStep)
            ++differing;
    }
    // Flat means under one pixel in a thousand differs: of 480000 pixels, 479 differing ones are
    // still flat, 480 are not.
    return differing * 1000 < size_t(picture.width) * picture.height;
}
