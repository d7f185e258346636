// The structure walk that tells a whole JPEG or PNG file from one cut short, on files made here by stb, by libjpeg
// and by hand.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// After <cstdio>: jpeglib.h takes FILE and size_t as declared.
#include <jpeglib.h>

#include <gtest/gtest.h>

#include "ImageView/ImageStructure.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char* const jpegCutShort = "it ends before the JPEG end-of-image marker";
const char* const pngCutShort = "it ends before the PNG IEND chunk";

void collect(void* file, void* data, int size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    static_cast<Bytes*>(file)->insert(static_cast<Bytes*>(file)->end(), bytes, bytes + size);
}

// A picture with enough detail that its compressed data holds every byte value.
Bytes noisyPixels(int width, int height)
{
    Bytes pixels(size_t(width) * height * 3);
    uint32_t state = 12345;
    for (uint8_t& channel : pixels) {
        state = state * 1103515245u + 12345u;
        channel = uint8_t(state >> 24);
    }
    return pixels;
}

Bytes jpegFile(int width, int height)
{
    Bytes file;
    stbi_write_jpg_to_func(collect, &file, width, height, 3, noisyPixels(width, height).data(), 90);
    return file;
}

Bytes pngFile(int width, int height)
{
    Bytes file;
    stbi_write_png_to_func(collect, &file, width, height, 3, noisyPixels(width, height).data(), width * 3);
    return file;
}

// What libjpeg's encoder is told after its defaults, before it starts.
using EncoderSettings = void (*)(jpeg_compress_struct&);

void defaults(jpeg_compress_struct&) {}

// libjpeg's own output of a noisy picture, with a COM segment when `comment` is given. A picture of 48 x 40 pixels
// is 3 x 3 MCUs of 16 x 16 pixels at libjpeg's default 4:2:0 sampling, so that restart intervals of 2 MCUs or of
// 1 MCU row both put restart markers into the scan. libjpeg's own error handler ends the test program with its
// message.
Bytes libjpegFile(EncoderSettings settings, const char* comment = nullptr)
{
    const int width = 48;
    const int height = 40;
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = width;
    encoder.image_height = height;
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 90, TRUE);
    settings(encoder);
    jpeg_start_compress(&encoder, TRUE);
    if (comment != nullptr)
        jpeg_write_marker(&encoder, JPEG_COM, reinterpret_cast<const JOCTET*>(comment), unsigned(std::strlen(comment)));
    Bytes pixels = noisyPixels(width, height);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW row = pixels.data() + size_t(encoder.next_scanline) * width * 3;
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes segment(uint8_t marker, const Bytes& payload)
{
    const size_t length = payload.size() + 2;
    return joined({{0xFF, marker, uint8_t(length >> 8), uint8_t(length)}, payload});
}

const Bytes startOfImage = {0xFF, 0xD8};
const Bytes endOfImage = {0xFF, 0xD9};

Bytes inserted(const Bytes& file, size_t at, const Bytes& bytes)
{
    return joined({Bytes(file.begin(), file.begin() + at), bytes, Bytes(file.begin() + at, file.end())});
}

// Where the marker after the first segment of a JPEG's header with the given marker stands, the segments before
// it walked by their lengths.
size_t afterSegment(const Bytes& jpeg, uint8_t marker)
{
    size_t at = 2;
    while (jpeg.at(at + 1) != marker)
        at += 2 + (size_t(jpeg.at(at + 2)) << 8 | jpeg.at(at + 3));
    return at + 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
}

// An APP1 segment right after the start holds a whole JPEG of its own, end-of-image marker included.
Bytes withThumbnail(const Bytes& jpeg, const Bytes& thumbnail)
{
    const Bytes exif = {'E', 'x', 'i', 'f', 0, 0};
    return joined({startOfImage, segment(0xE1, joined({exif, thumbnail})), Bytes(jpeg.begin() + 2, jpeg.end())});
}

// The layout of a progressive JPEG: tables between two scans, whose entropy-coded data holds stuffed bytes,
// a restart marker and fill bytes before the marker that ends it.
Bytes progressiveLayout()
{
    const Bytes table = {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05};
    return joined({startOfImage, segment(0xC2, {8, 0, 8, 0, 8, 1, 1, 0x11, 0}), segment(0xC4, table),
                   segment(0xDA, {1, 1, 0x00, 0, 0, 0}), {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56},
                   segment(0xC4, table), segment(0xDA, {1, 1, 0x00, 1, 63, 0}), {0xFF, 0x00, 0x9A, 0xFF, 0xFF},
                   endOfImage});
}

std::string fault(const Bytes& file)
{
    const char* found = imageStructureFault(file.data(), file.size());
    return found ? found : "no fault";
}

bool isPng(const Bytes& file)
{
    return file.size() >= 8 && file[0] == 0x89;
}

// stb's RGB pixels of the file; none when stb refuses it.
Bytes stbPixels(const Bytes& file)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, 3);
    Bytes decoded = pixels ? Bytes(pixels, pixels + size_t(width) * height * 3) : Bytes{};
    stbi_image_free(pixels);
    return decoded;
}

struct WholeFile {
    std::string name;
    Bytes file;
    // The encoder's file whose pixels stb must find in this one; none for a layout made by hand, which holds no
    // picture.
    Bytes picture;
    // The length up to the end marker: bytes after it are no part of the file, and a cut past it is whole.
    size_t end;
};

WholeFile wholeFile(std::string name, Bytes file, Bytes picture)
{
    const size_t end = file.size();
    return {std::move(name), std::move(file), std::move(picture), end};
}

// Each cut is a buffer of its own length, so that the sanitizer build sees any read past it. Cuts shorter than
// the signature are no JPEG or PNG to the walk, and stb refuses them as of an unknown type.
TEST(ImageStructure, AWholeFileIsWholeAndDecodesAndEveryCutOfItIsNot)
{
    const Bytes png = pngFile(24, 16);
    const Bytes jpeg = jpegFile(24, 16);
    const Bytes baseline = libjpegFile(defaults);
    const Bytes progressive = libjpegFile([](jpeg_compress_struct& c) { jpeg_simple_progression(&c); });
    const Bytes restartsInBlocks = libjpegFile([](jpeg_compress_struct& c) { c.restart_interval = 2; });
    const Bytes restartsInRows = libjpegFile([](jpeg_compress_struct& c) { c.restart_in_rows = 1; });
    const Bytes optimised = libjpegFile([](jpeg_compress_struct& c) { c.optimize_coding = TRUE; });
    const Bytes grayscale = libjpegFile([](jpeg_compress_struct& c) { jpeg_set_colorspace(&c, JCS_GRAYSCALE); });
    const Bytes fullChroma = libjpegFile([](jpeg_compress_struct& c) {
        for (int i = 0; i < c.num_components; ++i)
            c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    });
    const Bytes commented = libjpegFile(defaults, "made in Brindlewick");
    const Bytes afterEnd = {0x00, 0xFF, 0x12};
    const WholeFile files[] = {
        wholeFile("PNG", png, png),
        wholeFile("stb's JPEG", jpeg, jpeg),
        wholeFile("JPEG with a thumbnail", withThumbnail(jpeg, jpegFile(8, 8)), jpeg),
        wholeFile("progressive layout made by hand", progressiveLayout(), {}),
        wholeFile("libjpeg's baseline JPEG", baseline, baseline),
        wholeFile("progressive", progressive, progressive),
        wholeFile("restart interval of 2 MCUs", restartsInBlocks, restartsInBlocks),
        wholeFile("restart interval of 1 MCU row", restartsInRows, restartsInRows),
        wholeFile("optimised Huffman tables", optimised, optimised),
        wholeFile("grayscale", grayscale, grayscale),
        wholeFile("4:4:4 sampling", fullChroma, fullChroma),
        wholeFile("COM segment", commented, commented),
        wholeFile("stray 0x00 after APP0", inserted(baseline, afterSegment(baseline, 0xE0), {0x00}), baseline),
        wholeFile("stray bytes after APP0 of a progressive JPEG",
                  inserted(progressive, afterSegment(progressive, 0xE0), {0x00, 0x12, 0xD9}), progressive),
        wholeFile("zeros after a scan's data", inserted(baseline, baseline.size() - 2, {0x00, 0x00}), baseline),
        wholeFile("fill bytes before a segment and before the end",
                  inserted(inserted(baseline, baseline.size() - 2, {0xFF, 0xFF}), afterSegment(baseline, 0xE0), {0xFF}),
                  baseline),
        {"bytes after the end", joined({baseline, afterEnd}), baseline, baseline.size()},
    };
    for (const WholeFile& whole : files) {
        EXPECT_EQ(fault(whole.file), "no fault") << whole.name;
        if (!whole.picture.empty()) {
            const Bytes pixels = stbPixels(whole.picture);
            EXPECT_FALSE(pixels.empty()) << whole.name << ": stb refuses the encoder's file: " << stbi_failure_reason();
            EXPECT_TRUE(stbPixels(whole.file) == pixels) << whole.name << ": stb's pixels differ from the encoder's";
        }
        const size_t signatureLength = isPng(whole.file) ? 8 : 2;
        const char* const cutFault = isPng(whole.file) ? pngCutShort : jpegCutShort;
        std::vector<size_t> cutsNotReportedAsCut;
        for (size_t length = signatureLength; length < whole.end; ++length) {
            if (fault(Bytes(whole.file.begin(), whole.file.begin() + length)) != cutFault)
                cutsNotReportedAsCut.push_back(length);
        }
        EXPECT_EQ(cutsNotReportedAsCut, std::vector<size_t>{})
            << whole.name << " of " << whole.end << " bytes, cut to these lengths";
    }
}

// Stray bytes where stb does not pass over them are refused: Debian 12's stb refuses such a file, and later
// releases return a picture with what follows left undecoded.
TEST(ImageStructure, StrayBytesAndWhatFollowsTheEndAreLeftAloneAndBrokenSegmentsAreFaults)
{
    const Bytes jpeg = jpegFile(8, 8);
    const Bytes png = pngFile(8, 8);
    const Bytes baseline = libjpegFile(defaults);
    const char* const markerMissing = "its JPEG data has no marker where one must stand";
    const Bytes table = {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05};
    const struct {
        const char* name;
        Bytes file;
        const char* fault;
    } cases[] = {
        {"bytes after a JPEG's end", joined({jpeg, {0x00, 0xFF, 0x12}}), "no fault"},
        {"bytes after a PNG's IEND", joined({png, {0x00, 0x12}}), "no fault"},
        {"fill bytes before the start and between segments",
         joined({{0xFF, 0xFF}, startOfImage, {0xFF}, segment(0xE0, {1, 2}), {0xFF, 0xFF}, endOfImage}), "no fault"},
        {"PNG chunk longer than the file", joined({Bytes(png.begin(), png.begin() + 8), {0xFF, 0xFF, 0xFF, 0xF0},
                                                  {'I', 'E', 'N', 'D'}, Bytes(8, 0)}),
         pngCutShort},
        {"stray byte between JPEG segments", joined({startOfImage, segment(0xE0, {1, 2}), {0x00}, endOfImage}),
         "no fault"},
        {"stray bytes and then the end of the file", joined({startOfImage, segment(0xE0, {1, 2}), {0x00, 0x12}}),
         jpegCutShort},
        {"stray byte right after the start", joined({startOfImage, {0x00}, segment(0xE0, {1, 2}), endOfImage}),
         markerMissing},
        {"stray byte after the frame header", inserted(baseline, afterSegment(baseline, 0xC0), {0x00}),
         markerMissing},
        {"stray byte after a table between two scans",
         joined({startOfImage, segment(0xC2, {8, 0, 8, 0, 8, 1, 1, 0x11, 0}), segment(0xC4, table),
                 segment(0xDA, {1, 1, 0x00, 0, 0, 0}), {0x12}, segment(0xC4, table), {0x00},
                 segment(0xDA, {1, 1, 0x00, 1, 63, 0}), {0x9A}, endOfImage}),
         markerMissing},
        {"JPEG segment length below 2", joined({startOfImage, {0xFF, 0xE0, 0x00, 0x01}, endOfImage}),
         "its JPEG data has a marker segment shorter than its length field"},
        {"neither JPEG nor PNG", {'G', 'I', 'F', '8', '9', 'a'}, "no fault"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fault(c.file), c.fault) << c.name;
}

} // namespace
