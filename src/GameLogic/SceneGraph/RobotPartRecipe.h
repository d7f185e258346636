#pragma once
// What the robot's body, head and arms share in their construction: the panel normal map beside each material's
// colour texture, and fixed material factors in place of the MTL's.
#include <string>

#include "GameLogic/SceneGraph/TexturedConstruction.h"

TexturedObjectRecipe robotPartRecipe(const std::string& meshFile, const std::string& meshError, float shininess,
                                     VkSampler colorSampler, VkSampler normalSampler);
