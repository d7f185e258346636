/*
 * Lays one grid over the region and over the whole reference, averages each cell per colour
 * channel, and returns the largest gap between matching averages. The column and row counts come
 * from the smaller side of the two and serve both, so a cell covers the same share of each,
 * whatever their sizes.
 */
#include "PictureLikeness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using MeanColor = std::array<double, 3>;

// Cell (column, row) of a grid of columns x rows laid over the region of the image.
MeanColor cellMean(const RgbPicture& image, PictureRegion region, int column, int row, int columns, int rows)
{
    // Multiplying before dividing makes neighbouring cells share an edge, with no gap or overlap:
    // 100 pixels in 3 columns are cut at 0, 33, 66 and 100.
    const int x0 = region.x + column * region.width / columns;
    const int x1 = region.x + (column + 1) * region.width / columns;
    const int y0 = region.y + row * region.height / rows;
    const int y1 = region.y + (row + 1) * region.height / rows;
    MeanColor sum{0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += image.rgb[(size_t(y) * image.width + x) * 3 + c];
    // Not zero for a region with pixels, since cellsAlong gives no more cells than the side has
    // pixels.
    const double count = double(x1 - x0) * double(y1 - y0);
    for (double& value : sum)
        value /= count;
    return sum;
}

int cellsAlong(int regionSide, int referenceSide)
{
    // Sides of 100 and 640 pixels give 100 / 16 = 6 cells; a side under 16 still gets one.
    return std::clamp(std::min(regionSide, referenceSide) / smallestCellSide, 1, likenessGridCells);
}

} // namespace

int largestCellDifference(const RgbPicture& picture, PictureRegion region, const RgbPicture& reference)
{
    const PictureRegion whole{0, 0, int(reference.width), int(reference.height)};
    const int columns = cellsAlong(region.width, whole.width);
    const int rows = cellsAlong(region.height, whole.height);
    double largest = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const MeanColor shown = cellMean(picture, region, column, row, columns, rows);
            const MeanColor wanted = cellMean(reference, whole, column, row, columns, rows);
            for (int c = 0; c < 3; ++c)
                largest = std::max(largest, std::abs(shown[c] - wanted[c]));
        }
    // Rounds to the nearest whole step, so 12.4 counts as 12 and 12.5 as 13.
    return int(std::lround(largest));
}
