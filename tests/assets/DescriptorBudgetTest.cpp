// The scene's descriptor sets fit the pool the world set-up creates.
#include <gtest/gtest.h>

#include "GameAssets.h"
#include "ObjMesh.h"

namespace {

TEST(DescriptorBudget, WholeSceneFitsThePool)
{
    int sets = fixedDescriptorSets;
    for (const MeshUse& use : meshUses) {
        const ObjMesh mesh = loadObjMesh(meshesDir / use.mesh);
        ASSERT_TRUE(mesh.loaded) << use.mesh << ": " << mesh.error;
        sets += use.objects * texturedMaterialCount(mesh);
    }
    EXPECT_LE(sets, descriptorPoolSets);
    EXPECT_LE(sets, descriptorPoolUniformBuffers);
    EXPECT_LE(sets * imageSamplersPerSet, descriptorPoolImageSamplers);
}

} // namespace
