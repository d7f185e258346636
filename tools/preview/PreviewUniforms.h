/*
 * Mirrors the shaders' uniform layout byte for byte in C++, and the static asserts stop the build
 * when a change in size or order shifts a checked member.
 */
#pragma once
// The 288-byte block every game shader reads at binding 0 (std140).
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

struct PreviewUniformBlock {
    glm::mat4 lightSpaceMatrix{1.0f};
    glm::vec4 lightPosition{0.0f}; // w: the shadow map's far plane
    glm::vec4 lightDirection{0.0f};
    glm::vec4 objectColor{0.0f};
    glm::mat4 mvpMatrix{1.0f};
    glm::mat4 modelMatrix{1.0f};
    glm::vec4 cameraPosition{0.0f};
    // Together the four 4-byte integers fill bytes 256 to 271; without this one the floats would
    // no longer start at 272.
    int32_t reserved = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t crosshairFlag = 0;
    float ambientFactor = 0.0f;
    float diffuseFactor = 0.0f;
    float specularFactor = 0.0f;
    float shininess = 0.0f;
};

static_assert(sizeof(PreviewUniformBlock) == 288);
static_assert(offsetof(PreviewUniformBlock, lightPosition) == 64);
static_assert(offsetof(PreviewUniformBlock, lightDirection) == 80);
static_assert(offsetof(PreviewUniformBlock, objectColor) == 96);
// One mat4 and three vec4 come first: 64 + 3 * 16 = 112.
static_assert(offsetof(PreviewUniformBlock, mvpMatrix) == 112);
static_assert(offsetof(PreviewUniformBlock, modelMatrix) == 176);
static_assert(offsetof(PreviewUniformBlock, cameraPosition) == 240);
static_assert(offsetof(PreviewUniformBlock, reserved) == 256);
static_assert(offsetof(PreviewUniformBlock, ambientFactor) == 272);
// The asserts don't cover the order of screenWidth, screenHeight and crosshairFlag, so it has to
// be kept by hand.
static_assert(offsetof(PreviewUniformBlock, shininess) == 284);
