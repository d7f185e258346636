/*
 * Feeds small hand-made pixel arrays through the PPM writer into a string stream and compares the
 * result byte for byte, header included. The cases cover channel order, dropped alpha and row
 * padding, and which Vulkan formats ask for the red and blue swap.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Utils/ScreenshotPpm.h"

namespace {

std::string ppm(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, uint64_t rowPitch,
                bool blueFirst)
{
    std::ostringstream out;
    writePpm(out, pixels.data(), width, height, rowPitch, blueFirst);
    return out.str();
}

// Built byte by byte, so a zero value would be kept rather than end the text.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values)
        text.push_back(static_cast<char>(value));
    return text;
}

TEST(PpmWriter, WritesRgbInTheImagesChannelOrderAndDropsAlpha)
{
    // With blue first, 10 20 30 255 is written as 30 20 10; otherwise the order stays and only 255
    // goes.
    const std::vector<uint8_t> twoPixels{10, 20, 30, 255, 40, 50, 60, 255};
    EXPECT_EQ(ppm(twoPixels, 2, 1, 8, true), "P6\n2\n1\n255\n" + bytes({30, 20, 10, 60, 50, 40}));
    EXPECT_EQ(ppm(twoPixels, 2, 1, 8, false), "P6\n2\n1\n255\n" + bytes({10, 20, 30, 40, 50, 60}));
}

TEST(PpmWriter, SkipsThePaddingAtTheEndOfEachRow)
{
    // Two rows of one pixel, each row 8 bytes apart; the padding bytes (99) never reach the file.
    const std::vector<uint8_t> padded{1, 2, 3, 4, 99, 99, 99, 99, 5, 6, 7, 8, 99, 99, 99, 99};
    EXPECT_EQ(ppm(padded, 1, 2, 8, false), "P6\n1\n2\n255\n" + bytes({1, 2, 3, 5, 6, 7}));
}

TEST(PpmWriter, KnowsWhichFormatsStoreBlueFirst)
{
    for (VkFormat format : {VK_FORMAT_B8G8R8A8_SRGB, VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_B8G8R8A8_SNORM})
        EXPECT_TRUE(storesBlueFirst(format)) << format;
    // B8G8R8A8_UINT answers false despite its channel order, so the name alone does not predict
    // the result.
    for (VkFormat format : {VK_FORMAT_R8G8B8A8_SRGB, VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_A2B10G10R10_UNORM_PACK32,
                            VK_FORMAT_B8G8R8A8_UINT})
        EXPECT_FALSE(storesBlueFirst(format)) << format;
}

} // namespace
