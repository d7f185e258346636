#pragma once
// One shadow pass of the game's with a single draw: one triangle at depth 0.5 over the middle of the map with
// identity light-space and model matrices, so the map holds 0.5 at its centre and the clear depth 1 at its corners.
#include <vulkan/vulkan.h>

#include "geometry/Geometry.h"
#include "shadowMap/ShadowMap.h"

// A uniform block with identity light-space and model matrices.
VkBuffer createIdentityUniformBuffer();
GeometryData shadowCasterTriangle();

// `set` holds the uniform buffer at binding 0 (and, for lavapipe, something at every other binding). Returns when
// the GPU has finished the pass.
void runShadowPassWithOneDraw(ShadowMap& shadowMap, VkDescriptorSet set, const GeometryBuffers& geometry);
