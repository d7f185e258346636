// Block-compressed textures from DDS files, one mip level at a time.
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "KstLog.h"
#include "VulkanKestrel.h"
#include "dds/DdsReader.h"
#include "files/RegularFile.h"

namespace {

// The info describes only the level that was asked for. The image is the whole file, shared with a
// hold if there is one, so it outlives that hold for as long as this value exists.
struct LoadedDdsImage {
    std::shared_ptr<const kst::dds::DdsImage> image;
    KstDdsImageInfo info;
};

// The file a KstDdsFileHold keeps, as it was read when the hold was made.
struct HeldDdsFile {
    std::string path;
    std::shared_ptr<const kst::dds::DdsImage> image;
};
// One slot serves the whole process and no lock guards it, so it suits one hold at a time, used
// from one thread.
std::optional<HeldDdsFile> heldFile;

std::shared_ptr<const kst::dds::DdsImage> readDdsFile(const std::string& path)
{
    return std::make_shared<const kst::dds::DdsImage>(kst::dds::loadDds(path));
}

// Paths are compared as text: with "a.dds" held, "./a.dds" is read from disk again. On a match the
// held contents are returned even if the file has changed since.
std::shared_ptr<const kst::dds::DdsImage> heldOrReadDdsFile(const std::string& path)
{
    if (heldFile && heldFile->path == path)
        return heldFile->image;
    return readDdsFile(path);
}

// BC1-BC3 in UNORM or sRGB form (Vulkan numbers 131-138) are all handed out as the sRGB variant, which is
// the even number of each pair.
VkFormat srgbBlockFormat(uint32_t fileFormat)
{
    // An odd number moves up by one and an even one stays: 131 becomes 132, 138 stays 138. This is
    // right only for the range that isAcceptedBlockFormat lets through, so loadDdsImage tests that
    // first.
    return static_cast<VkFormat>(fileFormat % 2 == 1 ? fileFormat + 1 : fileFormat);
}

bool isAcceptedBlockFormat(uint32_t fileFormat)
{
    // The BC1 to BC3 formats are numbered without gaps, so two comparisons cover them; BC4 starts
    // at 139 and is refused.
    return fileFormat >= VK_FORMAT_BC1_RGB_UNORM_BLOCK && fileFormat <= VK_FORMAT_BC3_SRGB_BLOCK;
}

LoadedDdsImage loadDdsImage(const std::string& path, uint32_t level)
{
    LoadedDdsImage loaded{heldOrReadDdsFile(path), {}};
    const kst::dds::DdsImage& image = *loaded.image;
    if (image.empty())
        KST_FATAL("Unable to load DDS image file from path[" + path + "]");
    // Levels count from 0, so a file without mipmaps, which has one level, accepts level 0 alone.
    if (level >= image.levelCount())
        KST_FATAL("The specificed level[" + std::to_string(level) + "] is not available in the DDS image file at path[" +
                  path + "]. Your are probably trying to load a level > 0 from a file which does not contain mipmap levels.");
    if (!isAcceptedBlockFormat(image.format()))
        KST_FATAL("Unable to load DDS image file [" + path + "] due to an unsupported format.");
    loaded.info = {srgbBlockFormat(image.format()), image.level(level).width, image.level(level).height};
    return loaded;
}

std::string requirePath(const char* path, const char* function)
{
    // A std::string must not be built from a null pointer, so the test comes before the conversion
    // on return.
    if (path == nullptr)
        KST_FATAL(std::string("Invalid path passed to ") + function + "(...)");
    return path;
}

} // namespace

KstDdsImageInfo kstGetDdsImageInfo(const char* path)
{
    return loadDdsImage(requirePath(path, "kstGetDdsImageInfo"), 0).info;
}

KstDdsImageInfo kstGetDdsImageLevelInfo(const char* path, uint32_t level)
{
    return loadDdsImage(requirePath(path, "kstGetDdsImageLevelInfo"), level).info;
}

VkBuffer kstLoadDdsImageLevelIntoHostCoherentBuffer(const char* path, uint32_t level)
{
    // Tested here as well, so that the message for a null path names the function the caller used
    // and not the one it forwards to.
    requirePath(path, "kstLoadDdsImageLevelIntoHostCoherentBuffer");
    return kstLoadDdsImageLayerLevelIntoHostCoherentBuffer(path, 0, level);
}

VkBuffer kstLoadDdsImageLayerLevelIntoHostCoherentBuffer(const char* path, uint32_t layer, uint32_t level)
{
    const std::string pathText = requirePath(path, "kstLoadDdsImageLayerLevelIntoHostCoherentBuffer");
    // A FIFO would block the open; a folder opens as a stream that fails on reading.
    if (!kst::files::isRegularFile(pathText) || !std::ifstream(pathText).good())
        KST_FATAL("Unable to load file[" + pathText + "].");
    KST_LOG("Loading DDS image file from path[" + pathText + "]...");
    const LoadedDdsImage loaded = loadDdsImage(pathText, level);
    const kst::dds::DdsImage& image = *loaded.image;
    if (layer >= image.layerCount())
        KST_FATAL("The specified layer[" + std::to_string(layer) + "] is not available in the DDS image file at path[" +
                  pathText + "], which holds " + std::to_string(image.layerCount()) + " layer(s).");
    return kstCreateHostCoherentBufferWithData(image.levelData(level), image.level(level).size,
                                               VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT);
}

KstDdsFileHold::KstDdsFileHold(const std::string& path)
{
    // This goes past heldOrReadDdsFile, so a new hold reads the file afresh even when the same
    // path is already held.
    heldFile = HeldDdsFile{path, readDdsFile(path)};
}

KstDdsFileHold::~KstDdsFileHold()
{
    heldFile.reset();
}
