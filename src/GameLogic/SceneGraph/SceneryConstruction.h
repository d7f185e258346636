#pragma once
// What the houses, trees and rocks share: one form of recipe (a baked placement and a colour texture and
// normal map per textured material), the scenery's brown, and the physical state set directly.
#include <string>

#include <glm/glm.hpp>

#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"

// The recipe of a house, rock or tree: its mesh, where it stands, its colour texture (an empty path takes each
// material's diffuse texture) and its normal map.
TexturedObjectRecipe sceneryRecipe(const std::string& meshPath, const std::string& meshError,
                                   const glm::mat4& placement, TextureSlot color, TextureSlot normalMap);

void buildSceneryObject(SceneObjectWithPhysics& object, const TexturedObjectRecipe& recipe,
                        const DdsUploadArgs& upload, const ShadowMap& shadowMap);
