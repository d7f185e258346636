// The scene's descriptor sets fit the pool the world set-up creates.
#include <algorithm>

#include <gtest/gtest.h>

#include "GameAssets.h"
#include "geometry/ObjMeshLoading.h"

namespace {

// Materials that name a diffuse texture: each gives its object one descriptor set.
int texturedMaterialCount(const ObjMesh& mesh)
{
    return static_cast<int>(std::count_if(mesh.materials.begin(), mesh.materials.end(),
                                          [](const tinyobj::material_t& m) { return !m.diffuse_texname.empty(); }));
}

TEST(DescriptorBudget, WholeSceneFitsThePool)
{
    int sets = fixedDescriptorSets;
    for (const MeshUse& use : meshUses) {
        const std::optional<ObjMesh> mesh = loadObjMesh((meshesDir / use.mesh).string());
        ASSERT_TRUE(mesh) << use.mesh << " does not load";
        sets += use.objects * texturedMaterialCount(*mesh);
    }
    EXPECT_LE(sets, descriptorPoolSets);
    EXPECT_LE(sets, descriptorPoolUniformBuffers);
    EXPECT_LE(sets * imageSamplersPerSet, descriptorPoolImageSamplers);
}

} // namespace
