/*
 * Reads and writes pictures as RGB rows without padding, and counts the pixels that stand out from
 * a reference colour; looksFlat applies that count to the picture's own first pixel.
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
    file.get(); // the newline that ends the header
    if (!file || magic != "P6" || maximum != 255 || picture.width == 0 || picture.height == 0)
        return std::nullopt;
    picture.rgb.resize(size_t(picture.width) * picture.height * 3);
    file.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    // A file with fewer pixel bytes than its header promises ends the read early and sets the
    // stream's fail state.
    if (!file)
        return std::nullopt;
    return picture;
}

bool writePng(const std::string& path, const RgbPicture& picture)
{
    // The last argument is the distance in bytes from one row to the next.
    return stbi_write_png(path.c_str(), int(picture.width), int(picture.height), 3, picture.rgb.data(),
                          int(picture.width * 3)) != 0;
}

size_t pixelsDifferingFrom(const RgbPicture& picture, const uint8_t* reference)
{
    constexpr int visibleStep = 8;
    size_t differing = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        const uint8_t* pixel = picture.rgb.data() + i;
        if (std::abs(pixel[0] - reference[0]) > visibleStep || std::abs(pixel[1] - reference[1]) > visibleStep ||
            std::abs(pixel[2] - reference[2]) > visibleStep)
            ++differing;
    }
    return differing;
}

bool looksFlat(const RgbPicture& picture)
{
    // Multiplying keeps the comparison in whole numbers: at 800 x 800, 639 differing pixels still
    // count as flat and 640 do not. An empty picture compares 0 with 0 and is not flat.
    return pixelsDifferingFrom(picture, picture.rgb.data()) * 1000 < size_t(picture.width) * picture.height;
}
