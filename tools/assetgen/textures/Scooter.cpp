/*
 * Paints the scooter's colour, metallic and normal maps from one shared layout. Each material has
 * a function that turns a position within its part into a colour, a metallic value and a height,
 * and paintPart runs it over that part's rectangle and stores all three at the same texel. This
 * keeps the maps aligned. The normal map is computed at the end, once every part has written its
 * heights.
 */
#include <cmath>

#include "Painters.h"
#include "paint/Curves.h"
#include "paint/Noise.h"
#include "paint/NormalMap.h"
#include "paint/Random.h"
#include "paint/Shapes.h"

namespace {

constexpr uint32_t seed = 0x5c007001u;

constexpr Color paintRed = hexColor(0xc9302a);
constexpr Color stripeCream = hexColor(0xf3e5c4);
constexpr Color leather = hexColor(0x3d2b22);
constexpr Color stitching = hexColor(0xb89a74);
constexpr Color rubber = hexColor(0x1c1c1f);
constexpr Color chromeLight = hexColor(0xdfe4ea);
constexpr Color chromeDark = hexColor(0x5f666e);

// What one texel of the scooter holds in the three maps.
struct Texel {
    Color color;
    float metallic;
    float height;
};

// Glossy red with a cream stripe, a soft highlight and a slight orange-peel surface.
Texel paintAt(float u, float v, int, int)
{
    const float peel = tileNoise(u, v, 40, 40, seed + 1);
    Color color = paintRed * (1.08f - 0.3f * v);
    // The edges are given in falling order, so the stripe is full within 0.025 of its middle and
    // gone beyond 0.035.
    const float stripe = smoothstep(0.035f, 0.025f, std::fabs(v - 0.62f));
    color = mix(color, stripeCream, stripe);
    const float highlight = smoothstep(0.12f, 0.0f, std::fabs(u + 0.5f * v - 0.55f));
    color = mix(color, grey(1.0f), 0.35f * highlight);
    const float seam = smoothstep(0.012f, 0.0f, std::fabs(v - 0.3f));
    // The seam darkens the colour and lowers the height together, so the normal map shows a groove
    // along the dark line.
    return {color * (1.0f - 0.5f * seam), 0.15f, 0.5f + 0.04f * peel - 0.4f * seam};
}

// Quilted leather: rows of padded bands with stitched seams.
Texel seatAt(float u, float v, int x, int y)
{
    constexpr float bands = 6.0f;
    const float band = v * bands - std::floor(v * bands);
    const float puff = std::sin(band * 3.14159265f);
    const float creases = tileFbm(u, v, 12, 12, 3, seed + 2);
    Color color = leather * (0.55f + 0.55f * puff) * (0.9f + 0.2f * creases);
    // Stitches lie at the start of each band, three texels on and three off; x counts in the whole
    // picture, not in the part.
    const bool stitch = band < 0.06f && (x / 3) % 2 == 0;
    if (stitch) color = stitching * 0.8f;
    return {color * (0.96f + 0.06f * hashUnit(x, y, seed + 3)), 0.0f, 0.25f + 0.55f * puff + 0.1f * creases};
}

// Rubber with chevron tread running along u.
Texel tyreAt(float u, float v, int, int)
{
    constexpr float treadBlocks = 12.0f;
    const float across = std::fabs(v - 0.5f);
    // The distance from the middle line shifts the pattern equally on both sides, which bends
    // straight grooves into a chevron.
    const float along = u * treadBlocks + 1.5f * across;
    const float phase = along - std::floor(along);
    const float groove = smoothstep(0.18f, 0.1f, std::fabs(phase - 0.5f)) * smoothstep(0.46f, 0.4f, across);
    const float centreGroove = smoothstep(0.03f, 0.015f, across);
    // Taking the larger value keeps crossing grooves at one depth, so the height stays between 0.2
    // and 0.8.
    const float depth = std::max(groove, centreGroove);
    const Color color = rubber * (1.15f - 0.5f * depth + 0.1f * tileNoise(u, v, 30, 30, seed + 4));
    return {color, 0.0f, 0.8f - 0.6f * depth};
}

// Chrome: a mirrored sky and ground in bands, brushed along u.
Texel metalAt(float u, float v, int, int)
{
    const float brushed = tileNoise(u, v, 2, 96, seed + 5);
    // Two full waves over the part: brightest at v = 0, 0.5 and 1, darkest at 0.25 and 0.75.
    const float reflection = 0.5f + 0.5f * std::cos(v * 6.2831853f * 2.0f);
    Color color = mix(chromeDark, chromeLight, reflection) * (0.93f + 0.14f * brushed);
    return {color, 0.95f, 0.5f + 0.05f * brushed};
}

} // namespace

ScooterMaps paintScooter()
{
    Canvas color(textureSize, textureSize);
    FloatGrid metallic(textureSize, textureSize);
    FloatGrid height(textureSize, textureSize);
    // The texel functions share one signature so that any of them can be passed here, even those
    // that ignore x and y.
    const auto paintPart = [&](const atlas::Rect& uv, Texel (*texelAt)(float, float, int, int)) {
        const PixelRect part = pixelRect(uv, textureSize, textureSize);
        for (int y = part.y0; y < part.y1; ++y) {
            for (int x = part.x0; x < part.x1; ++x) {
                // u and v run over the part, not the picture, so a material's pattern does not
                // depend on where its rectangle lies.
                const float u = texelCentre(x, part.x0, part.width());
                const float v = texelCentre(y, part.y0, part.height());
                const Texel texel = texelAt(u, v, x, y);
                color.at(x, y) = texel.color;
                metallic.at(x, y) = texel.metallic;
                height.at(x, y) = texel.height;
            }
        }
    };
    paintPart(atlas::scooter::paint, paintAt);
    paintPart(atlas::scooter::seat, seatAt);
    paintPart(atlas::scooter::tyre, tyreAt);
    paintPart(atlas::scooter::metal, metalAt);
    return {std::move(color), greyscale(metallic), normalMapFromHeight(height, 3.0f)};
}
