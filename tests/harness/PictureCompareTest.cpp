/*
 * Checks the two halves of comparing pictures: readPicture turning a file into pixels, and
 * largestCellDifference judging one picture against another. Input is computed from pixel
 * coordinates, so the expected result is known without stored image files. For reading, a picture
 * is encoded as an xwd file in several pixel layouts, written to a temporary tree and read back;
 * for likeness, it is stretched into a window or marked in one spot and held against alikeLimit.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "DisplayPicture.h"
#include "PictureLikeness.h"
#include "TempTree.h"

namespace {

using PixelColor = std::function<std::array<uint8_t, 3>(int x, int y)>;

// Calls color once per pixel, row by row from the top, and packs the results as three bytes each
// with no row padding.
RgbPicture imageOf(int width, int height, const PixelColor& color)
{
    RgbPicture image{uint32_t(width), uint32_t(height), std::vector<uint8_t>(size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 3> rgb = color(x, y);
            std::copy(rgb.begin(), rgb.end(), image.rgb.begin() + (size_t(y) * width + x) * 3);
        }
    return image;
}

// A picture with features at several scales: colour ramps, a checkerboard of 8-pixel squares, a bright block.
std::array<uint8_t, 3> patterned(int x, int y)
{
    // The block changes red only. Pixel (41, 9) lies in it and gives {255, 40, 36}: 5 + 1 is even,
    // so the check is 40, and blue is 9 * 4. Both ramps start again every 64 pixels.
    const bool block = x >= 40 && x < 56 && y >= 8 && y < 24;
    const uint8_t check = ((x / 8 + y / 8) % 2) ? 200 : 40;
    return {uint8_t(block ? 255 : x * 4 % 256), check, uint8_t(y * 4 % 256)};
}

// Highest byte first, whatever the host's own order: 112 becomes 00 00 00 70 in hex.
void appendBigEndian(std::string& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(char(value >> shift & 0xff));
}

struct XwdLayout {
    const char* name;
    uint32_t bitsPerPixel;
    bool mostSignificantFirst;
};

// An xwd file as xwd writes it for a true-colour window: header, window name, no colour map, pixel rows.
std::string xwdFileOf(const RgbPicture& image, XwdLayout layout, uint32_t rowsStored)
{
    const uint32_t bytesPerPixel = layout.bitsPerPixel / 8;
    // The four spare bytes make a line longer than its pixels, 56 bytes rather than 52 for 13
    // pixels of 32 bits, so a reader that ignores the stored line length would drift further with
    // each row.
    const uint32_t bytesPerLine = uint32_t(image.width) * bytesPerPixel + 4; // padded rows
    const std::string name = "Brindlewick";
    // The 25 fields take 100 bytes; the 11 letters of the name and its closing zero bring the
    // header to 112, where the pixels begin.
    const uint32_t headerSize = 100 + uint32_t(name.size()) + 1;
    // The height is the picture's own, not rowsStored, which lets a caller write a file that ends
    // before its header says. These fields are big-endian even when the pixels are not.
    const uint32_t fields[25] = {headerSize, 7, 2, 24, uint32_t(image.width), uint32_t(image.height), 0,
                                 layout.mostSignificantFirst, 32, 0, 32, layout.bitsPerPixel, bytesPerLine, 4,
                                 0xff0000, 0xff00, 0xff, 8, 256, 0, uint32_t(image.width), uint32_t(image.height),
                                 0, 0, 0};
    std::string bytes;
    for (uint32_t field : fields)
        appendBigEndian(bytes, field);
    bytes += name;
    bytes.push_back('\0');
    // rowsStored must not exceed the picture's height, or the loop would read past its pixels.
    for (uint32_t y = 0; y < rowsStored; ++y) {
        std::string row(bytesPerLine, '\0');
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint8_t* rgb = &image.rgb[(size_t(y) * image.width + x) * 3];
            const uint32_t pixel = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
            for (uint32_t b = 0; b < bytesPerPixel; ++b) {
                // For pixel {48, 200, 16}, 0x30c810, the bytes are 10 c8 30 00 in lsb32, 00 30 c8
                // 10 in msb32 and 10 c8 30 in lsb24.
                const uint32_t shift = layout.mostSignificantFirst ? 8 * (bytesPerPixel - 1 - b) : 8 * b;
                row[x * bytesPerPixel + b] = char(pixel >> shift & 0xff);
            }
        }
        bytes += row;
    }
    return bytes;
}

class XwdLayouts : public ::testing::TestWithParam<XwdLayout> {};

TEST_P(XwdLayouts, CaptureReadsBackAsItsPixels)
{
    TempTree tree;
    const RgbPicture image = imageOf(13, 5, patterned);
    const auto path = tree.write("shot.xwd", xwdFileOf(image, GetParam(), uint32_t(image.height)));
    const std::optional<RgbPicture> read = readPicture(path.string());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 13u);
    EXPECT_EQ(read->height, 5u);
    EXPECT_EQ(read->rgb, image.rgb);
}

// Four rows follow a header that promises five; the reader must return nothing rather than a
// partly filled picture.
TEST_P(XwdLayouts, CaptureShorterThanItsHeaderIsRefused)
{
    TempTree tree;
    const RgbPicture image = imageOf(13, 5, patterned);
    const auto path = tree.write("cut.xwd", xwdFileOf(image, GetParam(), uint32_t(image.height) - 1));
    EXPECT_FALSE(readPicture(path.string()));
}

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, XwdLayouts,
                         ::testing::Values(XwdLayout{"lsb32", 32, false}, XwdLayout{"msb32", 32, true},
                                           XwdLayout{"lsb24", 24, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadPicture, FileOfNoKnownFormatIsRefused)
{
    TempTree tree;
    EXPECT_FALSE(readPicture(tree.write("noise.png", "not a picture at all").string()));
    EXPECT_FALSE(readPicture((tree.root() / "missing.png").string()));
}

// The display as the game would draw the reference: stretched over a region of a larger window.
RgbPicture windowShowing(const RgbPicture& reference, PictureRegion region, int windowWidth, int windowHeight)
{
    return imageOf(windowWidth, windowHeight, [&](int x, int y) -> std::array<uint8_t, 3> {
        if (x < region.x || y < region.y || x >= region.x + region.width || y >= region.y + region.height)
            return {0, 0, 0};
        // Integer division picks the source pixel and stays inside the reference: 150 columns
        // showing 128 map column 75 to 64 and the last, 149, to 127.
        const int rx = (x - region.x) * int(reference.width) / region.width;
        const int ry = (y - region.y) * int(reference.height) / region.height;
        const uint8_t* rgb = &reference.rgb[(size_t(ry) * reference.width + rx) * 3];
        return {rgb[0], rgb[1], rgb[2]};
    });
}

TEST(PictureLikeness, StretchedImageInItsRegionIsAlike)
{
    const RgbPicture reference = imageOf(128, 64, patterned);
    const PictureRegion region{30, 20, 150, 70};
    const RgbPicture window = windowShowing(reference, region, 200, 100);
    EXPECT_LE(largestCellDifference(window, region, reference), alikeLimit);
    // Taking the whole window brings in the black margin and shifts the picture, which must count
    // as unlike; otherwise a wrong region would go unnoticed.
    EXPECT_GT(largestCellDifference(window, {0, 0, 200, 100}, reference), alikeLimit);
}

// The mark raises green to 255 over a checkerboard of 40 and 200, so half of its 100 pixels change
// by 215 and half by 55. Comparing the reference with itself first shows that the difference comes
// from the mark alone.
TEST(PictureLikeness, ChangeOfOneCellIsSeen)
{
    const RgbPicture reference = imageOf(256, 256, patterned);
    RgbPicture changed = reference;
    // A mark of 10 x 10 pixels, such as a HUD icon, astride two cells.
    for (int y = 100; y < 110; ++y)
        for (int x = 59; x < 69; ++x)
            changed.rgb[(size_t(y) * 256 + x) * 3 + 1] = 255;
    EXPECT_EQ(largestCellDifference(reference, {0, 0, 256, 256}, reference), 0);
    EXPECT_GT(largestCellDifference(changed, {0, 0, 256, 256}, reference), alikeLimit);
}

} // namespace
