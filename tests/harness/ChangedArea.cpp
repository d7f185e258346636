#include "ChangedArea.h"

#include <cstdlib>
#include <vector>

namespace {

bool pixelChanged(const RgbPicture& picture, const RgbPicture& reference, int x, int y)
{
    const size_t at = (size_t(y) * picture.width + x) * 3;
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(picture.rgb[at + c]) - int(reference.rgb[at + c])) > changedPixelDifference)
            return true;
    return false;
}

// The first and one past the last index whose count reaches changedLineLeast; first == end when none does.
struct Span {
    int first = 0;
    int end = 0;
};

Span spanOf(const std::vector<int>& counts)
{
    Span span{int(counts.size()), 0};
    for (int i = 0; i < int(counts.size()); ++i)
        if (counts[i] >= changedLineLeast) {
            span.first = std::min(span.first, i);
            span.end = i + 1;
        }
    return span;
}

} // namespace

std::optional<ChangedArea> changedArea(const RgbPicture& picture, const RgbPicture& reference, PictureRegion region)
{
    std::vector<int> inColumn(region.width, 0), inRow(region.height, 0);
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x)
            if (pixelChanged(picture, reference, region.x + x, region.y + y)) {
                ++inColumn[x];
                ++inRow[y];
            }
    const Span columns = spanOf(inColumn);
    const Span rows = spanOf(inRow);
    if (columns.first >= columns.end || rows.first >= rows.end)
        return std::nullopt;

    ChangedArea area;
    area.bounds = {region.x + columns.first, region.y + rows.first, columns.end - columns.first,
                   rows.end - rows.first};
    double sumX = 0, sumY = 0, count = 0;
    for (int y = area.bounds.y; y < area.bounds.y + area.bounds.height; ++y)
        for (int x = area.bounds.x; x < area.bounds.x + area.bounds.width; ++x)
            if (pixelChanged(picture, reference, x, y)) {
                sumX += x;
                sumY += y;
                ++count;
            }
    area.centreX = sumX / count;
    area.centreY = sumY / count;
    return area;
}
