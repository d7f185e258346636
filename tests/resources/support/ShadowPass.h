#pragma once
// One shadow pass as the frame of play records it: wait for and reset the shadow map's fence, record into its
// command buffer, submit it with the fence. Draws one triangle at depth 0.5 over the middle of the map with
// identity light-space and model matrices, so the map holds 0.5 at its centre and the clear depth 1 at its
// corners.
#include <vulkan/vulkan.h>

#include "geometry/Geometry.h"
#include "shadowMap/ShadowMap.h"

// The uniform block's 288 bytes with identity light-space matrix (offset 0) and model matrix (offset 176).
VkBuffer createIdentityUniformBuffer();
GeometryData shadowCasterTriangle();

// `set` holds the uniform buffer at binding 0 (and, for lavapipe, something at every other binding). Returns when the GPU has finished the pass.
void runShadowPass(ShadowMap& shadowMap, VkDescriptorSet set, const GeometryBuffers& geometry);
