/*
 * Loads a TrueType font through stb_truetype and draws single lines of text. drawText measures the
 * line, renders it into a small coverage mask and lays that mask on the canvas, first blurred as a
 * shadow and then sharp as the fill. Measuring and rendering step through the text with the same
 * advance function, so alignment matches what is drawn.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "Text.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

// info keeps pointing into bytes, so the buffer must stay alive and unchanged for as long as the
// font is used.
struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

Font::Font(const std::string& fileName) : data_(std::make_unique<Data>())
{
    const std::string path = "/usr/share/fonts/truetype/dejavu/" + fileName;
    std::ifstream file(path, std::ios::binary);
    data_->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the buffer empty, which is tested first so that
    // stb_truetype never parses missing data.
    if (data_->bytes.empty() || !stbtt_InitFont(&data_->info, data_->bytes.data(), 0)) {
        throw std::runtime_error("cannot read font " + path + " (install fonts-dejavu-core)");
    }
}

// Defined here because unique_ptr needs the complete Data type to delete it.
Font::~Font() = default;

float Font::advance(const std::string& text, size_t index, float scale) const
{
    // Goes through unsigned char so that bytes above 127 do not turn negative. Each byte counts as
    // one codepoint, so multi-byte UTF-8 sequences are not joined.
    const int codepoint = static_cast<unsigned char>(text[index]);
    int advanceWidth = 0;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(&data_->info, codepoint, &advanceWidth, &leftBearing);
    float step = scale * static_cast<float>(advanceWidth);
    // Kerning depends on the following character, so the last one has none.
    if (index + 1 < text.size()) {
        step += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&data_->info, codepoint, static_cast<unsigned char>(text[index + 1])));
    }
    return step;
}

float Font::width(const std::string& text, float pixelHeight) const
{
    const float scale = stbtt_ScaleForPixelHeight(&data_->info, pixelHeight);
    float x = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) x += advance(text, i, scale);
    return x;
}

void Font::render(FloatGrid& mask, const std::string& text, float pixelHeight, float x, float baseline) const
{
    const float scale = stbtt_ScaleForPixelHeight(&data_->info, pixelHeight);
    const int baseRow = static_cast<int>(std::lround(baseline));
    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < text.size(); ++i) {
        const int codepoint = static_cast<unsigned char>(text[i]);
        const float left = std::floor(x);
        // Splits the pen position into a whole pixel and a fraction: 10.3 gives column 10 and
        // shift 0.3. Rasterising with the fraction keeps letter spacing even.
        const float shift = x - left;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&data_->info, codepoint, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
        const int glyphWidth = x1 - x0;
        const int glyphHeight = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances below.
        if (glyphWidth > 0 && glyphHeight > 0) {
            glyph.assign(static_cast<size_t>(glyphWidth) * static_cast<size_t>(glyphHeight), 0);
            stbtt_MakeCodepointBitmapSubpixel(&data_->info, glyph.data(), glyphWidth, glyphHeight, glyphWidth, scale, scale,
                                              shift, 0.0f, codepoint);
            for (int gy = 0; gy < glyphHeight; ++gy) {
                for (int gx = 0; gx < glyphWidth; ++gx) {
                    const int mx = static_cast<int>(left) + x0 + gx;
                    // y0 is relative to the baseline with rows running down, so it is negative for
                    // the parts above it.
                    const int my = baseRow + y0 + gy;
                    if (mx < 0 || my < 0 || mx >= mask.width() || my >= mask.height()) continue;
                    const float value = static_cast<float>(glyph[static_cast<size_t>(gy * glyphWidth + gx)]) / 255.0f;
                    // Boxes of neighbouring glyphs can overlap, so coverage is added rather than
                    // replaced, and capped at 1.
                    mask.at(mx, my) = std::min(1.0f, mask.at(mx, my) + value);
                }
            }
        }
        x += advance(text, i, scale);
    }
}

void drawText(Canvas& canvas, const std::string& text, const TextStyle& style, float x, float baseline, Align align)
{
    // The glyphs go into a mask just around the line, so the shadow blur stays cheap.
    const float textWidth = style.font->width(text, style.pixelHeight);
    // Centred at x = 100, a text 40 wide starts at 80; right-aligned it starts at 60.
    const float start = align == Align::Left ? x : align == Align::Centre ? x - 0.5f * textWidth : x - textWidth;
    // Leaves room on each side for the blur to spread, plus two spare pixels for rounding and soft
    // edges.
    const int margin = style.shadowBlur + style.shadowOffset + 2;
    const int left = static_cast<int>(std::floor(start)) - margin;
    const int top = static_cast<int>(std::floor(baseline - style.pixelHeight)) - margin;
    // The height covers one pixelHeight above the baseline and 0.4 below it for descenders, plus
    // the margins.
    FloatGrid mask(static_cast<int>(std::ceil(textWidth)) + 2 * margin, static_cast<int>(std::ceil(1.4f * style.pixelHeight)) + 2 * margin);
    // Subtracting left and top moves the start into mask coordinates; paintMask adds them back, so
    // the fraction of start survives for subpixel placement.
    style.font->render(mask, text, style.pixelHeight, start - static_cast<float>(left),
                       baseline - static_cast<float>(top));
    // The shadow goes down first so that the fill covers it.
    if (style.shadowOpacity > 0.0f) {
        paintMask(canvas, boxBlur(mask, style.shadowBlur), style.shadow, style.shadowOpacity, left + style.shadowOffset,
                  top + style.shadowOffset);
    }
    paintMask(canvas, mask, style.fill, 1.0f, left, top);
}
