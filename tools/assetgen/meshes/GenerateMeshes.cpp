/*
 * Builds every mesh in one table and writes it to disk. Each row pairs an output name with a
 * builder function and a material, and generateMeshes walks the rows in order, handing each
 * freshly built mesh straight to the OBJ writer. The meshes share no state, so the row order
 * affects only the order of writing.
 */
#include "Generators.h"
#include "Models.h"
#include "ObjWriter.h"

namespace {

struct MeshAsset {
    // Becomes the stem of both the .obj and the .mtl file, so two rows with one name would
    // overwrite each other.
    const char* name;
    Mesh (*build)();
    Material material;
};

// Each mesh has one textured material. Where the game binds fixed factors (scooter, pizza, robot)
// the file carries the same values.
const MeshAsset meshAssets[] = {
    {"Cottage_FREE", buildCottage, {"cottage", 0.2f, 0.8f, 0.1f, 8.0f, "Cottage_Clean_Normal.dds"}},
    {"tree10", buildRoundTree, {"tree10", 0.2f, 0.8f, 0.05f, 4.0f, "10_tree.dds"}},
    {"tree4", buildConiferTree, {"tree4", 0.2f, 0.8f, 0.05f, 4.0f, "4_tree.dds"}},
    {"tree6", buildColumnarTree, {"tree6", 0.2f, 0.8f, 0.05f, 4.0f, "6_tree.dds"}},
    {"tree5", buildUmbrellaTree, {"tree5", 0.2f, 0.8f, 0.05f, 4.0f, "5_tree.dds"}},
    {"rocks", buildRockCluster, {"rocks", 0.2f, 0.8f, 0.2f, 16.0f, "rocks_Normal.dds"}},
    {"Scooter", buildScooter, {"scooter", 0.1f, 0.2f, 1.0f, 32.0f, "KR51BaseColor.dds"}},
    {"pizza", buildPizza, {"pizza", 0.2f, 0.8f, 0.1f, 2.0f, "paper_0025_normal_opengl_4k.dds"}},
    {"UFO", buildSaucer, {"ufo_metal", 0.2f, 0.7f, 0.9f, 64.0f, "UFO_Metal_Metallic.dds"}},
    {"body", buildRobotBody, {"robot_body", 0.1f, 0.2f, 1.0f, 64.0f, "RoundAluminiumPanel01_4K_Normal.dds"}},
    {"head", buildRobotHead, {"robot_head", 0.1f, 0.2f, 1.0f, 32.0f, "RoundAluminiumPanel01_4K_Normal.dds"}},
    {"arm", buildRobotArm, {"robot_arm", 0.1f, 0.2f, 1.0f, 64.0f, "RoundAluminiumPanel01_4K_Normal.dds"}},
    {"waterGun", buildWaterGun, {"water_gun", 0.2f, 0.8f, 0.6f, 48.0f, "WaterGun_Normal.dds"}},
};

} // namespace

void generateMeshes(const std::filesystem::path& assetsDir)
{
    // An exception from a builder or the writer ends the loop and leaves the files of earlier rows
    // on disk.
    for (const MeshAsset& asset : meshAssets) {
        writeObjWithMaterial(assetsDir / "meshes", asset.name, asset.build(), asset.material);
    }
}
