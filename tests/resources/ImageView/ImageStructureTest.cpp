// The structure walk that tells a whole JPEG or PNG file from one cut short, on files made here.
#include <stb_image_write.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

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

// Each cut is a buffer of its own length, so that the sanitizer build sees any read past it. Cuts shorter than
// the signature are no JPEG or PNG to the walk, and stb refuses them as of an unknown type.
TEST(ImageStructure, AWholeFileIsWholeAndEveryCutOfItIsNot)
{
    const Bytes jpeg = jpegFile(24, 16);
    const struct {
        const char* name;
        Bytes file;
        size_t signatureLength;
        const char* cutFault;
    } files[] = {
        {"PNG", pngFile(24, 16), 8, pngCutShort},
        {"JPEG", jpeg, 2, jpegCutShort},
        {"JPEG with a thumbnail", withThumbnail(jpeg, jpegFile(8, 8)), 2, jpegCutShort},
        {"progressive JPEG", progressiveLayout(), 2, jpegCutShort},
    };
    for (const auto& whole : files) {
        EXPECT_EQ(fault(whole.file), "no fault") << whole.name;
        std::vector<size_t> cutsNotReportedAsCut;
        for (size_t length = whole.signatureLength; length < whole.file.size(); ++length) {
            if (fault(Bytes(whole.file.begin(), whole.file.begin() + length)) != whole.cutFault)
                cutsNotReportedAsCut.push_back(length);
        }
        EXPECT_EQ(cutsNotReportedAsCut, std::vector<size_t>{})
            << whole.name << " of " << whole.file.size() << " bytes, cut to these lengths";
    }
}

TEST(ImageStructure, WhatFollowsTheEndIsLeftAloneAndBrokenJpegSegmentsAreFaults)
{
    const Bytes jpeg = jpegFile(8, 8);
    const Bytes png = pngFile(8, 8);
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
        {"JPEG byte where a marker must stand", joined({startOfImage, segment(0xE0, {1, 2}), {0x00}, endOfImage}),
         "its JPEG data has no marker where one must stand"},
        {"JPEG segment length below 2", joined({startOfImage, {0xFF, 0xE0, 0x00, 0x01}, endOfImage}),
         "its JPEG data has a marker segment shorter than its length field"},
        {"neither JPEG nor PNG", {'G', 'I', 'F', '8', '9', 'a'}, "no fault"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fault(c.file), c.fault) << c.name;
}

} // namespace
