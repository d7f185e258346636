#include "ImageView/ImageStructure.h"

#include <cstring>

namespace {

const char* const jpegCutShort = "it ends before the JPEG end-of-image marker";
const char* const jpegMarkerMissing = "its JPEG data has no marker where one must stand";
const char* const jpegSegmentTooShort = "its JPEG data has a marker segment shorter than its length field";
const char* const pngCutShort = "it ends before the PNG IEND chunk";

constexpr uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t jpegStartOfImage = 0xD8;
constexpr uint8_t jpegEndOfImage = 0xD9;
constexpr uint8_t jpegStartOfScan = 0xDA;

size_t bigEndian(const uint8_t* bytes, size_t count)
{
    size_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

bool isRestartMarker(uint8_t marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// SOF0 to SOF15: C0 to CF but for DHT, JPG and DAC.
bool isStartOfFrame(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// SOI, EOI, the restart markers and TEM have no length field.
bool standsAlone(uint8_t marker)
{
    return marker == 0x01 || isRestartMarker(marker) || marker == jpegStartOfImage || marker == jpegEndOfImage;
}

// The code of the marker at `at`, past the 0xFF fill bytes before it, with `at` moved past it; false when no
// marker starts at `at` or the data ends before its code.
bool readMarker(const uint8_t* data, size_t size, size_t& at, uint8_t& marker)
{
    if (at >= size || data[at] != 0xFF)
        return false;
    while (at < size && data[at] == 0xFF)
        ++at;
    if (at >= size)
        return false;
    marker = data[at++];
    return true;
}

// From the start of a scan's entropy-coded data, the offset of the marker that ends it, or `size` when the data
// ends first. Inside, 0xFF is followed by 0x00 (a stuffed byte), a restart marker or more 0xFF (fill bytes).
size_t endOfEntropyCodedData(const uint8_t* data, size_t size, size_t at)
{
    while (at + 1 < size) {
        if (data[at] != 0xFF) {
            ++at;
            continue;
        }
        const uint8_t next = data[at + 1];
        if (next == 0x00 || isRestartMarker(next))
            at += 2;
        else if (next == 0xFF)
            ++at;
        else
            return at;
    }
    return size;
}

// Segments are skipped by their length, so that an end-of-image marker inside one (that of a thumbnail in an
// APP segment) does not end the file. Encoders and editors now and then leave stray bytes where a marker must
// stand. stb passes over them up to the next 0xFF after a segment before the frame header, and after a scan's
// entropy-coded data (which the scan's walk takes in); so does the walk. Anywhere else Debian 12's stb refuses
// the file and later releases return a picture with the rest left undecoded, so the walk refuses it.
const char* jpegFault(const uint8_t* data, size_t size, size_t at)
{
    bool frameHeaderSeen = false;
    bool strayBytesPassedOver = false;
    for (;;) {
        if (at < size && data[at] != 0xFF) {
            if (!strayBytesPassedOver)
                return jpegMarkerMissing;
            while (at < size && data[at] != 0xFF)
                ++at;
        }
        uint8_t marker = 0;
        if (!readMarker(data, size, at, marker))
            return jpegCutShort;
        if (marker == jpegEndOfImage)
            return nullptr;
        strayBytesPassedOver = false;
        if (standsAlone(marker))
            continue;
        if (size - at < 2)
            return jpegCutShort;
        const size_t length = bigEndian(data + at, 2);
        if (length < 2)
            return jpegSegmentTooShort;
        if (size - at < length)
            return jpegCutShort;
        at += length;
        frameHeaderSeen = frameHeaderSeen || isStartOfFrame(marker);
        if (marker == jpegStartOfScan)
            at = endOfEntropyCodedData(data, size, at);
        else
            strayBytesPassedOver = !frameHeaderSeen;
    }
}

// Each chunk: a 4-byte length, a 4-byte type, the data and a 4-byte CRC (not checked, as stb does not).
const char* pngFault(const uint8_t* data, size_t size)
{
    size_t at = sizeof pngSignature;
    for (;;) {
        if (size - at < 8)
            return pngCutShort;
        const size_t length = bigEndian(data + at, 4);
        const bool last = std::memcmp(data + at + 4, "IEND", 4) == 0;
        at += 8;
        if (size - at < length || size - at - length < 4)
            return pngCutShort;
        at += length + 4;
        if (last)
            return nullptr;
    }
}

} // namespace

const char* imageStructureFault(const uint8_t* data, size_t size)
{
    if (size >= sizeof pngSignature && std::memcmp(data, pngSignature, sizeof pngSignature) == 0)
        return pngFault(data, size);
    size_t at = 0;
    uint8_t marker = 0;
    if (readMarker(data, size, at, marker) && marker == jpegStartOfImage)
        return jpegFault(data, size, at);
    return nullptr;
}
