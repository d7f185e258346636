/*
 * Reads a region from text and checks it against a picture's size.
 */
#include "PictureRegion.h"

#include <cstdio>

bool parsePictureRegion(const std::string& text, PictureRegion& region)
{
    PictureRegion parsed;
    char end = 0;
    // The %c catches anything after the height: "1,2,3,4x" converts five items and is refused.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &parsed.x, &parsed.y, &parsed.width, &parsed.height, &end) != 4)
        return false;
    region = parsed;
    return true;
}

bool regionFitsInside(PictureRegion region, const RgbPicture& picture)
{
    // Subtracting x, already known not to be negative, avoids the overflow that x + width could
    // cause.
    return region.x >= 0 && region.y >= 0 && region.width > 0 && region.height > 0 &&
           region.width <= int(picture.width) - region.x && region.height <= int(picture.height) - region.y;
}
