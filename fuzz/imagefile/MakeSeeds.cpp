// Writes a small seed corpus for the image structure fuzz target: JPEG and PNG files of a few sizes and channel
// counts, as stb writes them.
#include <stb_image_write.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
        return 1;
    }
    const std::string folder = argv[1];
    for (int channels : {1, 3}) {
        for (int side : {1, 8, 17}) {
            std::vector<uint8_t> pixels(size_t(side) * side * channels);
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = uint8_t(i * 37);
            const std::string name = folder + "/" + std::to_string(side) + "x" + std::to_string(channels);
            stbi_write_png((name + ".png").c_str(), side, side, channels, pixels.data(), side * channels);
            stbi_write_jpg((name + ".jpg").c_str(), side, side, channels, pixels.data(), 80);
        }
    }
    return 0;
}
