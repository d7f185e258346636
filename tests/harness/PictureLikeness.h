#pragma once
// Whether a picture of the display shows an image: both are laid under one grid of cells, the image
// stretched over the part of the display it should fill, and the cells' mean colours are compared.
// Cells of a few dozen pixels make the test blind to filtering and to the rounding of a scaled image,
// yet a changed screen, a moved view or a missing HUD element changes some cell by far more.
#include "DisplayPicture.h"
#include "PictureRegion.h"

// At most this many cells along each side of the grid, each at least this many pixels wide and high in
// both pictures.
constexpr int likenessGridCells = 32;
constexpr int smallestCellSide = 16;
// The largest cell difference at which two pictures still count as the same.
constexpr int alikeLimit = 12;

// The largest difference (0 to 255) of one colour channel between matching cells of the region of the
// picture and the whole reference. The region must lie inside the picture.
int largestCellDifference(const RgbPicture& picture, PictureRegion region, const RgbPicture& reference);
