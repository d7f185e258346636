#pragma once
// The shadow pass of a frame, on the shadow map's own command buffer: its fence waited on and reset, the
// depth cleared, the draws recorded with the shadow pipeline bound, the depth made visible to the main pass's
// fragment shaders, then submitted with the fence. A failed fence wait, reset, recording or submission is fatal.
#include "shadowMap/ShadowMap.h"

class ShadowDraws {
public:
    virtual ~ShadowDraws() = default;
    // Records into shadowMap.commandBuffer, inside the shadow render pass.
    virtual void record(ShadowMap& shadowMap) = 0;
};

void runShadowPass(ShadowMap& shadowMap, ShadowDraws& draws);

// Returns once the last shadow pass submitted has finished on the GPU (its uniform buffers may be rewritten).
void waitForShadowPass(const ShadowMap& shadowMap);
