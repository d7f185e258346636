#pragma once
// DDS files whose every mip level is one solid colour of its own, so a sampled texel tells which level it
// came from. The colours survive BC1 and BC3 compression (up to the 5:6:5 rounding of the colour endpoints).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "DdsWriter.h"

glm::u8vec4 levelColor(uint32_t level, BlockFormat format);
std::vector<RgbaImage> solidLevelChain(uint32_t width, uint32_t height, BlockFormat format);
std::vector<uint8_t> solidLevelDds(uint32_t width, uint32_t height, BlockFormat format);

// A BC1 file of one colour at every level.
std::vector<uint8_t> solidColorDds(uint32_t width, uint32_t height, glm::u8vec4 color);
// sRGB-encoded 8-bit colour as the shader reads it: linear components in 0..1.
glm::vec4 sampledSrgb(glm::u8vec4 color);
