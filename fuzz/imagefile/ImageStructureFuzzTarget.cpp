// libFuzzer entry: every input goes through the structure walk of JPEG and PNG files, so that AddressSanitizer
// sees any read past it. A file taken as whole stays whole with bytes after it: the walk never looks past the end
// it found.
#include "ImageView/ImageStructure.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (imageStructureFault(data, size) != nullptr)
        return 0;
    std::vector<uint8_t> longer(data, data + size);
    longer.push_back(0xFF);
    if (imageStructureFault(longer.data(), longer.size()) != nullptr)
        __builtin_trap();
    return 0;
}
