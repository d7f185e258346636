#pragma once
// What the houses, trees and rocks share: the common textured construction with a baked placement and a colour
// texture and normal map per textured material, the scenery's brown, and the physical state set directly.
#include <string>

#include <glm/glm.hpp>

#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"

struct SceneryRecipe {
    std::string meshPath;
    std::string meshError;
    TextureSlot colour; // an empty path takes the material's diffuse texture
    TextureSlot normalMap;
    glm::mat4 placement{1.0f};
};

void buildSceneryObject(SceneObjectWithPhysics& object, const SceneryRecipe& recipe, const DdsUploadArgs& upload,
                        const ShadowMap& shadowMap);
