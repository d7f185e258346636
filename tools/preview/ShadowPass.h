#pragma once
// The shadow pass as the frame of play runs it: the shadow map's fence waited on and reset, every
// draw recorded into its command buffer from the light, submitted with the fence.
#include <vector>

#include "PreviewDraws.h"
#include "shadowMap/ShadowMap.h"

// Each draw's set holds at binding 0 a uniform block whose light-space and model matrices place it.
void renderShadowMap(ShadowMap& shadowMap, const std::vector<MeshDraw>& draws);
