// picture_compare [--region X,Y,WIDTH,HEIGHT] [--reference-region X,Y,WIDTH,HEIGHT] PICTURE REFERENCE...
// Exit status 0 when the picture (or its region) shows one of the references (or the same region of each),
// stretched over it;
// 1 when it shows none of them; 2 when a file cannot be read or the region does not fit.
// Prints the difference from each reference, so that a failed wait can say how far off the display was.
#include <cstdio>
#include <string>
#include <vector>

#include "DisplayPicture.h"
#include "PictureLikeness.h"

namespace {

constexpr int shows = 0;
constexpr int showsNone = 1;
constexpr int unusable = 2;

int usage()
{
    std::fprintf(stderr, "usage: picture_compare [--region X,Y,WIDTH,HEIGHT] [--reference-region X,Y,WIDTH,HEIGHT] "
                         "PICTURE REFERENCE...\n");
    return unusable;
}

// Takes "NAME X,Y,WIDTH,HEIGHT" from the front of the arguments when it is there; false for a malformed region.
bool takeRegionOption(std::vector<std::string>& args, const char* name, PictureRegion& region, bool& given)
{
    if (args.size() < 2 || args[0] != name)
        return true;
    if (!parsePictureRegion(args[1], region))
        return false;
    given = true;
    args.erase(args.begin(), args.begin() + 2);
    return true;
}

RgbPicture cropped(const RgbPicture& picture, PictureRegion region)
{
    RgbPicture part{uint32_t(region.width), uint32_t(region.height), {}};
    for (int y = region.y; y < region.y + region.height; ++y) {
        const auto row = picture.rgb.begin() + (static_cast<size_t>(y) * picture.width + region.x) * 3;
        part.rgb.insert(part.rgb.end(), row, row + static_cast<size_t>(region.width) * 3);
    }
    return part;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    PictureRegion region;
    PictureRegion referenceRegion;
    bool regionGiven = false;
    bool referenceRegionGiven = false;
    if (!takeRegionOption(args, "--region", region, regionGiven) ||
        !takeRegionOption(args, "--reference-region", referenceRegion, referenceRegionGiven))
        return usage();
    if (args.size() < 2)
        return usage();

    const std::optional<RgbPicture> picture = readPicture(args[0]);
    if (!picture) {
        std::fprintf(stderr, "picture_compare: cannot read %s\n", args[0].c_str());
        return unusable;
    }
    if (!regionGiven)
        region = {0, 0, int(picture->width), int(picture->height)};
    if (!regionFitsInside(region, *picture)) {
        std::fprintf(stderr, "picture_compare: the region does not fit the %ux%u picture\n", picture->width,
                     picture->height);
        return unusable;
    }

    int status = showsNone;
    for (size_t i = 1; i < args.size(); ++i) {
        std::optional<RgbPicture> reference = readPicture(args[i]);
        if (!reference) {
            std::fprintf(stderr, "picture_compare: cannot read %s\n", args[i].c_str());
            return unusable;
        }
        if (referenceRegionGiven) {
            if (!regionFitsInside(referenceRegion, *reference)) {
                std::fprintf(stderr, "picture_compare: the reference region does not fit %s\n", args[i].c_str());
                return unusable;
            }
            reference = cropped(*reference, referenceRegion);
        }
        const int difference = largestCellDifference(*picture, region, *reference);
        std::printf("%s: difference %d (alike up to %d)\n", args[i].c_str(), difference, alikeLimit);
        if (difference <= alikeLimit)
            status = shows;
    }
    return status;
}
