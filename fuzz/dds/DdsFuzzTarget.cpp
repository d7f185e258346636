// libFuzzer entry: every input goes through the reader, and every byte of every level it reports
// is read, so that AddressSanitizer sees any level reaching past the input.
#include "dds/DdsReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const kst::dds::DdsImage image = kst::dds::parseDds(std::vector<uint8_t>(data, data + size));
    volatile uint8_t checksum = 0;
    for (uint32_t i = 0; i < image.levelCount(); ++i) {
        const kst::dds::DdsLevel& level = image.level(i);
        // Each level halves the one before, and none is empty.
        if (level.width == 0 || level.height == 0 || level.size == 0 || level.size > size)
            __builtin_trap();
        if (i > 0 && (level.width != std::max(1u, image.level(i - 1).width / 2) ||
                      level.height != std::max(1u, image.level(i - 1).height / 2)))
            __builtin_trap();
        const uint8_t* bytes = image.levelData(i);
        for (size_t j = 0; j < level.size; ++j)
            checksum = checksum ^ bytes[j];
    }
    return 0;
}
