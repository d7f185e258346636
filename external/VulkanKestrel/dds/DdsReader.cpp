#include "dds/DdsReader.h"

namespace kst::dds {

DdsImage::DdsImage(std::vector<uint8_t> bytes, uint32_t format, std::vector<DdsLevel> levels)
    : bytes_(std::move(bytes)), format_(format), levels_(std::move(levels))
{
}

DdsImage parseDds(std::vector<uint8_t>) { return {}; }
DdsImage loadDds(const std::string&) { return {}; }

} // namespace kst::dds
