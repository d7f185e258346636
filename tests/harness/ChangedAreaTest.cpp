// The changed area of a picture: the rectangle of a thing drawn over an unchanged background.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ChangedArea.h"

namespace {

constexpr int side = 100;

// A grey background with a little texture, the same in every picture.
RgbPicture background()
{
    RgbPicture picture{side, side, std::vector<uint8_t>(size_t(side) * side * 3)};
    for (size_t i = 0; i < picture.rgb.size(); ++i)
        picture.rgb[i] = uint8_t(100 + i % 7);
    return picture;
}

void paint(RgbPicture& picture, PictureRegion area, uint8_t red)
{
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            picture.rgb[(size_t(y) * side + x) * 3] = red;
}

struct ChangeCase {
    const char* name;
    std::vector<PictureRegion> painted; // over the background, bright red unless dim is set
    bool dim;
    PictureRegion region;
    std::optional<PictureRegion> expected;
};

std::string described(const std::optional<PictureRegion>& bounds)
{
    if (!bounds)
        return "none";
    return std::to_string(bounds->x) + "," + std::to_string(bounds->y) + " " + std::to_string(bounds->width) + "x" +
           std::to_string(bounds->height);
}


} // namespace

TEST(ChangedArea, IsTheRectangleOfWhatWasDrawnOverTheBackground)
{
    const PictureRegion whole{0, 0, side, side};
    const PictureRegion robot{30, 40, 10, 20};
    const ChangeCase cases[] = {
        {"nothing drawn", {}, false, whole, std::nullopt},
        {"a block", {robot}, false, whole, robot},
        {"a block in two parts", {{30, 40, 10, 6}, {32, 50, 6, 10}}, false, whole, PictureRegion{30, 40, 10, 20}},
        {"stray pixels alone", {{5, 5, 1, 1}, {90, 60, 2, 1}}, false, whole, std::nullopt},
        {"a block and stray pixels", {robot, {5, 5, 1, 1}, {90, 90, 2, 2}}, false, whole, robot},
        {"a change too faint", {robot}, true, whole, std::nullopt},
        {"a block outside the region", {robot}, false, PictureRegion{50, 0, 50, 100}, std::nullopt},
        {"a block cut by the region", {robot}, false, PictureRegion{33, 0, 67, 50}, PictureRegion{33, 40, 7, 10}},
    };
    const RgbPicture reference = background();
    for (const ChangeCase& c : cases) {
        RgbPicture picture = reference;
        for (const PictureRegion& area : c.painted)
            paint(picture, area, c.dim ? uint8_t(100 + changedPixelDifference) : uint8_t(250));
        EXPECT_EQ(described(changedArea(picture, reference, c.region)), described(c.expected)) << c.name;
    }
}

// A player settling on the street moves the view by a pixel between captures: the edges of a house do not count.
TEST(ChangedArea, AViewAPixelAwayChangesNothingButWhatWasDrawnOverIt)
{
    RgbPicture reference = background();
    paint(reference, {60, 10, 30, 30}, 250);
    RgbPicture picture = background();
    paint(picture, {61, 11, 30, 30}, 250);
    EXPECT_EQ(described(changedArea(picture, reference, {0, 0, side, side})), "none");

    paint(picture, {30, 40, 10, 20}, 250);
    EXPECT_EQ(described(changedArea(picture, reference, {0, 0, side, side})), "30,40 10x20");
    paint(picture, {63, 14, 30, 30}, 250); // three pixels away: an edge that moved
    EXPECT_EQ(described(changedArea(picture, reference, {0, 0, side, side})), "30,40 63x20");
}
