// picture_changes [--region X,Y,WIDTH,HEIGHT] PICTURE REFERENCE
// Prints "X Y WIDTH HEIGHT", the rectangle of what differs in the picture (or in its region) from the reference of
// the same size (see ChangedArea.h), and exits 0; prints "no change" and exits 1 when nothing does; exits 2 when a file
// cannot be read, the sizes differ or the region does not fit.
#include <cstdio>
#include <string>
#include <vector>

#include "ChangedArea.h"
#include "DisplayPicture.h"

namespace {

constexpr int unusable = 2;

int usage()
{
    std::fprintf(stderr, "usage: picture_changes [--region X,Y,WIDTH,HEIGHT] PICTURE REFERENCE\n");
    return unusable;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    PictureRegion region;
    const bool regionGiven = args.size() == 4 && args[0] == "--region";
    if ((regionGiven && !parsePictureRegion(args[1], region)) || args.size() != (regionGiven ? 4u : 2u))
        return usage();
    const std::string picturePath = args[args.size() - 2], referencePath = args.back();

    const std::optional<RgbPicture> picture = readPicture(picturePath);
    const std::optional<RgbPicture> reference = readPicture(referencePath);
    if (!picture || !reference) {
        std::fprintf(stderr, "picture_changes: cannot read %s\n", (picture ? referencePath : picturePath).c_str());
        return unusable;
    }
    if (picture->width != reference->width || picture->height != reference->height) {
        std::fprintf(stderr, "picture_changes: the %ux%u picture and the %ux%u reference differ in size\n",
                     picture->width, picture->height, reference->width, reference->height);
        return unusable;
    }
    if (!regionGiven)
        region = {0, 0, int(picture->width), int(picture->height)};
    if (!regionFitsInside(region, *picture)) {
        std::fprintf(stderr, "picture_changes: the region does not fit the %ux%u picture\n", picture->width,
                     picture->height);
        return unusable;
    }

    const std::optional<PictureRegion> changed = changedArea(*picture, *reference, region);
    if (!changed) {
        std::printf("no change\n");
        return 1;
    }
    std::printf("%d %d %d %d\n", changed->x, changed->y, changed->width, changed->height);
    return 0;
}
