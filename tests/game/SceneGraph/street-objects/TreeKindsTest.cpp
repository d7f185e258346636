// The tree kinds' meshes: kinds 0 to 3 have their own, any other kind shares kind 0's mesh but not its texture.
#include <gtest/gtest.h>

#include "GameLogic/SceneGraph/TreeObject.h"

namespace {

TEST(TreeKinds, PickTheirMeshAndTexture)
{
    const struct {
        int kind;
        const char* mesh;
        const char* texture;
    } kinds[] = {
        {0, "assets/meshes/tree10.obj", "assets/textures/10_tree.dds"},
        {1, "assets/meshes/tree4.obj", "assets/textures/4_tree.dds"},
        {2, "assets/meshes/tree6.obj", "assets/textures/6_tree.dds"},
        {3, "assets/meshes/tree5.obj", "assets/textures/5_tree.dds"},
        {4, "assets/meshes/tree10.obj", "assets/textures/tree10_diffuse.dds"},
        {-1, "assets/meshes/tree10.obj", "assets/textures/tree10_diffuse.dds"},
    };
    for (const auto& kind : kinds) {
        EXPECT_EQ(kind.mesh, TreeObject::getMeshPath(kind.kind)) << "kind " << kind.kind;
        EXPECT_EQ(kind.texture, TreeObject::getTexturePath(kind.kind)) << "kind " << kind.kind;
    }
}

} // namespace
