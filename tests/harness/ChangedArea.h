#pragma once
// Where a picture differs from a reference of the same size: the part of the display that something moved into, such
// as a robot in front of the street that the reference shows without it.
#include <optional>

#include "PictureRegion.h"

// A pixel has changed when one of its colour channels differs by more than this from the reference's pixel at its
// place and from each of that pixel's neighbours, so that the view moved by a pixel changes nothing.
constexpr int changedPixelDifference = 40;
// Rows and columns with fewer changed pixels than this are no change: stray pixels of shading, a thin antenna.
constexpr int changedLineLeast = 6;

// The smallest rectangle holding every row and every column of the region with at least changedLineLeast changed
// pixels; empty when there is none. Both pictures have the same size and hold the region.
std::optional<PictureRegion> changedArea(const RgbPicture& picture, const RgbPicture& reference, PictureRegion region);
