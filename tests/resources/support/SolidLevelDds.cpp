/*
 * Paints mip chains with one flat colour per level and encodes them as DDS bytes. levelColor is
 * the shared source of the colours that solidLevelChain writes and solidLevelDds then encodes,
 * while sampledSrgb turns an 8-bit colour into the linear value to compare with a shader's result.
 * solidColorDds skips the table and lets buildMipChain derive the smaller levels from one flat
 * image.
 */
#include "SolidLevelDds.h"

#include <cmath>

// The 15 colours repeat, so level 15 is red again. BC3 alpha falls by 17 per level: 255 at level
// 0, 238 at level 1, 0 at level 15.
glm::u8vec4 levelColor(uint32_t level, BlockFormat format)
{
    static const glm::u8vec3 colors[] = {
        {255, 0, 0}, {0, 255, 0},   {0, 0, 255},     {255, 255, 0}, {255, 0, 255},  {0, 255, 255},
        {255, 255, 255}, {0, 0, 0}, {132, 130, 132}, {255, 130, 0}, {132, 0, 255},  {0, 130, 132},
        {66, 199, 33}, {206, 65, 99}, {16, 32, 8},
    };
    const glm::u8vec3 rgb = colors[level % (sizeof(colors) / sizeof(colors[0]))];
    // BC1 has no alpha to speak of here; BC3 gets a falling alpha per level.
    const uint8_t alpha = format == BlockFormat::BC3 ? uint8_t(255 - 17 * level) : uint8_t(255);
    return {rgb, alpha};
}

std::vector<RgbaImage> solidLevelChain(uint32_t width, uint32_t height, BlockFormat format)
{
    // Just the level count and sizes of this zero-filled chain matter, since the loop overwrites
    // every texel.
    std::vector<RgbaImage> chain = buildMipChain(RgbaImage{width, height, std::vector<uint8_t>(size_t(width) * height * 4)});
    for (uint32_t level = 0; level < chain.size(); ++level) {
        const glm::u8vec4 color = levelColor(level, format);
        for (size_t texel = 0; texel < chain[level].rgba.size(); texel += 4)
            for (int channel = 0; channel < 4; ++channel)
                chain[level].rgba[texel + channel] = color[channel];
    }
    return chain;
}

std::vector<uint8_t> solidLevelDds(uint32_t width, uint32_t height, BlockFormat format)
{
    return encodeDds(solidLevelChain(width, height, format), format);
}

std::vector<uint8_t> solidColorDds(uint32_t width, uint32_t height, glm::u8vec4 color)
{
    RgbaImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (size_t texel = 0; texel < image.rgba.size(); texel += 4)
        for (int channel = 0; channel < 4; ++channel)
            image.rgba[texel + channel] = color[channel];
    return encodeDds(buildMipChain(image), BlockFormat::BC1);
}

glm::vec4 sampledSrgb(glm::u8vec4 color)
{
    glm::vec4 linear;
    for (int channel = 0; channel < 3; ++channel) {
        const float encoded = color[channel] / 255.0f;
        // The sRGB curve is linear near black and a power above: 132 is 0.518 encoded and about
        // 0.231 linear. Alpha has no such curve and is just scaled.
        linear[channel] = encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
    }
    linear[3] = color[3] / 255.0f;
    return linear;
}
