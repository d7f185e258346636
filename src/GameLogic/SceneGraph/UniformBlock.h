/*
 * Mirrors in C++ the memory layout that the shaders expect, so that the block can be copied to the
 * uniform buffer byte for byte. Matrices and four-component vectors come first and the scalars
 * last, which leaves no padding: 3 x 64 + 4 x 16 + 8 x 4 = 288. The assertions stop the build when
 * a change moves a field.
 */
#pragma once
// The 288-byte std140 block every drawable object's shaders read at descriptor binding 0.
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

struct UniformBlock {
    // The matrices start as all zeros, not as the identity, so they must be written before a draw
    // can show anything.
    glm::mat4 lightSpaceMatrix{0.0f}; // light projection x light view
    glm::vec4 lightPosition{0.0f};    // w: the shadow map's far plane
    // Directions and positions are vec4 because std140 aligns a vec3 to 16 bytes, while glm::vec3
    // normally takes 12.
    glm::vec4 lightDirection{0.0f};
    glm::vec4 objectColor{0.0f};
    glm::mat4 mvpMatrix{0.0f};
    glm::mat4 modelMatrix{0.0f};
    glm::vec4 cameraPosition{0.0f};
    // Holds offset 256; removing it would move each field after it by 4 bytes.
    int32_t reserved = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t crosshairFlag = 0; // 1 for the crosshair only
    float ambientFactor = 0.0f;
    float diffuseFactor = 0.0f;
    float specularFactor = 0.0f;
    float shininess = 0.0f;
};

// A new field needs the same change in the shaders' block and a new size here. Offsets add up from
// the fields before: mvpMatrix is at 64 + 3 x 16 = 112.
static_assert(sizeof(UniformBlock) == 288, "the shaders read 288 bytes");
static_assert(offsetof(UniformBlock, lightSpaceMatrix) == 0, "std140 offset");
static_assert(offsetof(UniformBlock, lightPosition) == 64, "std140 offset");
static_assert(offsetof(UniformBlock, lightDirection) == 80, "std140 offset");
static_assert(offsetof(UniformBlock, objectColor) == 96, "std140 offset");
static_assert(offsetof(UniformBlock, mvpMatrix) == 112, "std140 offset");
static_assert(offsetof(UniformBlock, modelMatrix) == 176, "std140 offset");
static_assert(offsetof(UniformBlock, cameraPosition) == 240, "std140 offset");
static_assert(offsetof(UniformBlock, reserved) == 256, "std140 offset");
static_assert(offsetof(UniformBlock, screenWidth) == 260, "std140 offset");
static_assert(offsetof(UniformBlock, screenHeight) == 264, "std140 offset");
static_assert(offsetof(UniformBlock, crosshairFlag) == 268, "std140 offset");
static_assert(offsetof(UniformBlock, ambientFactor) == 272, "std140 offset");
static_assert(offsetof(UniformBlock, diffuseFactor) == 276, "std140 offset");
static_assert(offsetof(UniformBlock, specularFactor) == 280, "std140 offset");
static_assert(offsetof(UniformBlock, shininess) == 284, "std140 offset");
