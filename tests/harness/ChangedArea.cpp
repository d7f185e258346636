#include "ChangedArea.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

bool differs(const RgbPicture& picture, int x, int y, const RgbPicture& reference, int referenceX, int referenceY)
{
    const size_t at = (size_t(y) * picture.width + x) * 3;
    const size_t referenceAt = (size_t(referenceY) * reference.width + referenceX) * 3;
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(picture.rgb[at + c]) - int(reference.rgb[referenceAt + c])) > changedPixelDifference)
            return true;
    return false;
}

// Unlike the reference there and at every pixel next to it: an edge of the reference that the view shows a pixel
// away has not changed.
bool pixelChanged(const RgbPicture& picture, const RgbPicture& reference, int x, int y)
{
    for (int referenceY = std::max(y - 1, 0); referenceY <= std::min(y + 1, int(reference.height) - 1); ++referenceY)
        for (int referenceX = std::max(x - 1, 0); referenceX <= std::min(x + 1, int(reference.width) - 1);
             ++referenceX)
            if (!differs(picture, x, y, reference, referenceX, referenceY))
                return false;
    return true;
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

std::optional<PictureRegion> changedArea(const RgbPicture& picture, const RgbPicture& reference, PictureRegion region)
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
    return PictureRegion{region.x + columns.first, region.y + rows.first, columns.end - columns.first,
                         rows.end - rows.first};
}
