#include <filesystem>
#include <string>

#include "Generators.h"
#include "Painters.h"
#include "paint/ImageFiles.h"

// Every texture of the street. All are colour pictures or plain 8-bit data maps; the game samples
// them as sRGB and its shaders undo that for the data maps. Nothing needs alpha, so every DDS is BC1.
void generateTextures(const std::filesystem::path& assetsDir)
{
    const std::filesystem::path dir = assetsDir / "textures";
    std::filesystem::create_directories(dir);
    const auto dds = [&dir](const char* name, const Canvas& canvas) { writeDds(dir / name, canvas, BlockFormat::BC1); };

    // Houses: one picture is both the colour texture (the mesh's map_Kd) and the normal map.
    dds("Cottage_Clean_Normal.dds", paintCottage());

    // Trees bind their kind's picture as colour and as normal map.
    dds("10_tree.dds", paintTree(TreeLook::Broadleaf));
    dds("4_tree.dds", paintTree(TreeLook::Pine));
    dds("6_tree.dds", paintTree(TreeLook::Autumn));
    dds("5_tree.dds", paintTree(TreeLook::Spring));
    dds("tree10_diffuse.dds", paintTree(TreeLook::Olive));

    // Rocks, pizzas, robots and the gun: colour texture and normal map in one picture as well.
    dds("rocks_Normal.dds", paintRock());
    dds("paper_0025_normal_opengl_4k.dds", paintPizza());
    dds("RoundAluminiumPanel01_4K_Normal.dds", paintRobotPanel());
    dds("WaterGun_Normal.dds", paintWaterGun());

    const ScooterMaps scooter = paintScooter();
    dds("KR51BaseColor.dds", scooter.color);
    dds("KR51Metallic.dds", scooter.metallic);
    dds("KR51Normal.dds", scooter.normal);

    const SaucerMaps saucer = paintSaucer();
    dds("UFO_Metal_Metallic.dds", saucer.metallic);
    dds("UFO_Metal_Normal.dds", saucer.normal);

    const GroundMaps ground = paintGrassGravel();
    dds("GrassGravel01_1K_BaseColor.dds", ground.color);
    dds("GrassGravel01_1K_Normal.dds", ground.normal);
    dds("GrassGravel01_1K_Height.dds", ground.height);

    const BrickWallMaps bricks = paintBrickWall();
    writeJpg(dir / "brickwall.jpg", bricks.color);
    writePng(dir / "brickwall_specular.png", bricks.specular);
    writeJpg(dir / "brickwall_normal.jpg", bricks.normal);

    const Font digits("DejaVuSans-Bold.ttf");
    for (int count = 1; count <= 5; ++count) {
        writeJpg(dir / (std::to_string(count) + "pizza.jpg"), paintPizzaCounter(count, digits));
    }
}
