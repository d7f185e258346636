#pragma once
// What the houses, trees and rocks share: the common textured construction of their recipe (a baked placement and
// a colour texture and normal map per textured material), the scenery's brown, and the physical state set directly.
#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"

void buildSceneryObject(SceneObjectWithPhysics& object, const TexturedObjectRecipe& recipe,
                        const DdsUploadArgs& upload, const ShadowMap& shadowMap);
