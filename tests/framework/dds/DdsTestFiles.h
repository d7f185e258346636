#pragma once
// DDS files built in memory for the reader tests, each with the bytes its levels must hold.
#include "DdsWriter.h"

#include <cstdint>
#include <vector>

struct DdsTestFile {
    std::vector<uint8_t> bytes;
    std::vector<RgbaImage> chain;                 // the extents each level must report
    std::vector<std::vector<uint8_t>> levelBytes; // what each level's data must hold
};

// An image whose texels differ from place to place, so that every level and block has bytes of its own.
RgbaImage patternedImage(uint32_t width, uint32_t height);

// A file with the given header, holding `levelCount` levels of the image's chain, compressed or raw.
DdsTestFile blockFile(const DdsHeaderFields& header, uint32_t width, uint32_t height, uint32_t levelCount,
                      BlockFormat format);
DdsTestFile rgba8File(const DdsHeaderFields& header, uint32_t width, uint32_t height, uint32_t levelCount);

// A file of uncompressed texels of `bytesPerTexel` each, patterned, after the given header.
DdsTestFile texelFile(const DdsHeaderFields& header, uint32_t width, uint32_t height, uint32_t levelCount,
                      uint32_t bytesPerTexel);
// The header of an 8-bit luminance file ("L8").
DdsHeaderFields luminance8HeaderFields(uint32_t width, uint32_t height, uint32_t levelCount);

// The common cases: a "DXT1"/"DXT5" file and a raw RGBA8 file with headers from the writer.
DdsTestFile blockFile(uint32_t width, uint32_t height, uint32_t levelCount, BlockFormat format);
DdsTestFile rgba8File(uint32_t width, uint32_t height, uint32_t levelCount);

// Overwrites the 32-bit little-endian word at `offset`.
void patchWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
