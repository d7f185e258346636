#pragma once
// The shadow pass's draws of a whole scene: renderShadow on its root, from the given light.
#include "GameLogic/SceneGraph/SceneNode.h"
#include "shadowMap/ShadowPass.h"

class SceneShadowDraws : public ShadowDraws {
public:
    // Both must outlive the draws.
    SceneShadowDraws(SceneNode& root, SpotLight& light) : root_(root), light_(light) {}
    void record(ShadowMap& shadowMap) override { root_.renderShadow(&shadowMap, &light_); }

private:
    SceneNode& root_;
    SpotLight& light_;
};
