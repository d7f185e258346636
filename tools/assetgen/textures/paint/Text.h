#pragma once
// Text drawn with the DejaVu TrueType fonts, read from the system's font folder when the assets are
// generated.
#include <memory>
#include <string>

#include "Canvas.h"
#include "FloatGrid.h"

class Font {
public:
    // A file of /usr/share/fonts/truetype/dejavu, e.g. "DejaVuSans-Bold.ttf"; throws when missing.
    explicit Font(const std::string& fileName);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width of one line of ASCII text at the given pixel height (ascent to descent).
    float width(const std::string& text, float pixelHeight) const;
    // Adds the glyphs' coverage to `mask`, the line starting at x with its baseline at row `baseline`.
    void render(FloatGrid& mask, const std::string& text, float pixelHeight, float x, float baseline) const;

private:
    // From the start of character `index` to the next one, kerning included.
    float advance(const std::string& text, size_t index, float scale) const;

    struct Data;
    std::unique_ptr<Data> data_;
};

struct TextStyle {
    const Font* font;
    float pixelHeight;
    Color fill;
    Color shadow;
    float shadowOpacity = 0.0f; // 0 draws no shadow
    int shadowOffset = 0;       // down and to the right, in pixels
    int shadowBlur = 0;         // box blur radius of the shadow
};

enum class Align { Left, Centre, Right };

// One line of text whose left end, centre or right end is at x; shadow first.
void drawText(Canvas& canvas, const std::string& text, const TextStyle& style, float x, float baseline, Align align = Align::Centre);
