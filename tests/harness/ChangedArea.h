#pragma once
// Where a picture differs from a reference of the same size: the part of the display that something moved into,
// such as a robot in front of the street that the reference shows without it.
#include <optional>

#include "PictureRegion.h"

// A pixel has changed when one of its colour channels differs by more than this.
constexpr int changedPixelDifference = 40;
// Rows and columns with fewer changed pixels in the region are not part of the changed area, so that stray pixels
// of shading and thin lines (a robot's antenna) do not stretch it.
constexpr int changedLineLeast = 6;

struct ChangedArea {
    // The smallest rectangle holding every row and every column of the region with at least changedLineLeast
    // changed pixels.
    PictureRegion bounds;
    // The mean position of the changed pixels inside the bounds: a swinging arm at the side of a robot moves it
    // far less than it moves the bounds.
    double centreX = 0;
    double centreY = 0;
};

// Empty when no row or no column of the region has changedLineLeast changed pixels. Both pictures have the same
// size and hold the region.
std::optional<ChangedArea> changedArea(const RgbPicture& picture, const RgbPicture& reference, PictureRegion region);
