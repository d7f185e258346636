/*
 * Paints the game's four full-window pictures and writes them as PNG files into the assets'
 * texture folder. Each screen function starts from a fresh dusk street, identical every time, and
 * lays panels and then text over it, so only the overlay differs. The fonts are loaded once and
 * passed to every screen. Layout is in fixed pixels for an 800 pixel square, so changing the size
 * means moving the text as well.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "DuskStreet.h"
#include "Generators.h"
#include "textures/PizzaDisc.h"
#include "textures/paint/ImageFiles.h"
#include "textures/paint/Shapes.h"
#include "textures/paint/Text.h"

namespace {

// The game shows the screens on a full-window quad whose texture coordinates put the picture's
// first row at the top, so the files are written upright.
constexpr int screenSize = 800;
constexpr float middle = 0.5f * screenSize;

constexpr Color cream = hexColor(0xfff1cf);
constexpr Color amber = hexColor(0xffc552);
constexpr Color softAmber = hexColor(0xffd994);
constexpr Color coral = hexColor(0xff8f6b);
constexpr Color shadow = hexColor(0x0c0818);

// Each style holds a pointer to one of these fonts, so this object has to outlive the styles made
// from it.
struct Fonts {
    Font title{"DejaVuSerif-Bold.ttf"};
    Font bold{"DejaVuSans-Bold.ttf"};
    Font plain{"DejaVuSans.ttf"};
};

TextStyle style(const Font& font, float pixelHeight, Color fill)
{
    // The last two values are whole pixels that grow with the text and stay at least 1: a height
    // of 104 gives 6 and 8, a height of 30 gives 2 and 3.
    return {&font, pixelHeight, fill, shadow, 0.75f, static_cast<int>(pixelHeight / 18.0f) + 1, static_cast<int>(pixelHeight / 14.0f) + 1};
}

// A dark rounded panel that keeps text readable over the sky.
void panel(Canvas& canvas, float top, float bottom, float halfWidth = middle - 70.0f)
{
    const float halfHeight = 0.5f * (bottom - top);
    // The box spans the full width, and the distance function sets the real sides: x 70 to 730
    // with the default half width. It blends over what is already there, so call it before drawing
    // the text.
    fillShape(canvas, {0, static_cast<int>(top) - 2, screenSize, static_cast<int>(bottom) + 2},
              [&](float px, float py) { return boxDistance(px, py, middle, top + halfHeight, halfWidth, halfHeight, 22.0f); }, shadow,
              0.55f);
}

Canvas loadingScreen(const Fonts& fonts)
{
    Canvas canvas = paintDuskStreet(screenSize, screenSize);
    drawText(canvas, "Brindlewick", style(fonts.title, 104.0f, cream), middle, 270.0f);
    // The disc covers rows 327 to 443, between the title's baseline at 270 and the panel's top at
    // 470.
    paintPizzaDisc(canvas, middle, 385.0f, 58.0f, 0.82f);
    panel(canvas, 470.0f, 545.0f, 150.0f);
    drawText(canvas, "Loading...", style(fonts.plain, 46.0f, softAmber), middle, 523.0f);
    return canvas;
}

Canvas startScreen(const Fonts& fonts)
{
    Canvas canvas = paintDuskStreet(screenSize, screenSize);
    drawText(canvas, "Brindlewick", style(fonts.title, 84.0f, cream), middle, 130.0f);
    drawText(canvas, "Press Enter to start", style(fonts.bold, 50.0f, amber), middle, 222.0f);
    panel(canvas, 262.0f, 568.0f);
    struct Control {
        const char* action;
        const char* input;
    };
    const std::vector<Control> controls{
        {"Move", "W A S D or the arrow keys"}, {"Look", "the mouse"}, {"Jump", "Space"}, {"Shoot", "the left mouse button"}};
    // Baselines run 312, 358, 404, 450. A fifth row would land at 496 and collide with the fixed
    // line at 505.
    float baseline = 312.0f;
    for (const Control& control : controls) {
        // Actions end at x 250 and inputs begin at 272, which keeps an even gutter whatever the
        // length of the words.
        drawText(canvas, control.action, style(fonts.bold, 30.0f, softAmber), 250.0f, baseline, Align::Right);
        drawText(canvas, control.input, style(fonts.plain, 30.0f, cream), 272.0f, baseline, Align::Left);
        baseline += 46.0f;
    }
    drawText(canvas, "Deliver five pizzas to the doors", style(fonts.bold, 30.0f, cream), middle, 505.0f);
    drawText(canvas, "before a robot reaches the pile!", style(fonts.bold, 30.0f, cream), middle, 545.0f);
    return canvas;
}

// Winning and losing share this layout; the caller supplies the wording and the headline's colour.
Canvas endScreen(const Fonts& fonts, const std::string& headline, Color headlineColor, const std::string& verdict)
{
    Canvas canvas = paintDuskStreet(screenSize, screenSize);
    drawText(canvas, headline, style(fonts.title, 104.0f, headlineColor), middle, 250.0f);
    // Tall enough to lie behind both lines below, with baselines at 385 and 460.
    panel(canvas, 320.0f, 500.0f);
    drawText(canvas, verdict, style(fonts.plain, 36.0f, cream), middle, 385.0f);
    drawText(canvas, "Press Escape to quit", style(fonts.bold, 40.0f, amber), middle, 460.0f);
    return canvas;
}

} // namespace

void generateScreens(const std::filesystem::path& assetsDir)
{
    const std::filesystem::path dir = assetsDir / "textures";
    // Makes missing parent folders too, and an existing folder is no error, so the generator can
    // be run again.
    std::filesystem::create_directories(dir);
    const Fonts fonts;
    // The numbers follow the order loading, start, won, lost.
    writePng(dir / "screen0.png", loadingScreen(fonts));
    writePng(dir / "screen1.png", startScreen(fonts));
    writePng(dir / "screen2.png", endScreen(fonts, "You won!", amber, "All five pizzas are delivered."));
    writePng(dir / "screen3.png", endScreen(fonts, "Game over", coral, "A robot reached the pizza pile."));
}
