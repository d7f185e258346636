#pragma once
// A rectangle of a picture, as the end-to-end tools take it on their command lines.
#include <string>

#include "PictureFiles.h"

struct PictureRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// "X,Y,WIDTH,HEIGHT"; false, leaving the region as it was, for anything else.
bool parsePictureRegion(const std::string& text, PictureRegion& region);
// Whether the region is not empty and lies inside the picture.
bool regionFitsInside(PictureRegion region, const RgbPicture& picture);
