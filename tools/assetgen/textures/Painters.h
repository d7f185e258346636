#pragma once
// The painted textures of the street, one painter per object. Every picture is textureSize square.
#include "paint/Canvas.h"
#include "paint/Text.h"

constexpr int textureSize = 256;

struct BrickWallMaps {
    Canvas color;   // brickwall.jpg
    Canvas specular; // brickwall_specular.png
    Canvas normal;   // brickwall_normal.jpg
};
BrickWallMaps paintBrickWall();

struct GroundMaps {
    Canvas color; // GrassGravel01_1K_BaseColor.dds
    Canvas normal; // GrassGravel01_1K_Normal.dds
    Canvas height; // GrassGravel01_1K_Height.dds
};
GroundMaps paintGrassGravel();

struct ScooterMaps {
    Canvas color;   // KR51BaseColor.dds
    Canvas metallic; // KR51Metallic.dds
    Canvas normal;   // KR51Normal.dds
};
ScooterMaps paintScooter();

struct SaucerMaps {
    Canvas metallic; // UFO_Metal_Metallic.dds
    Canvas normal;   // UFO_Metal_Normal.dds
};
SaucerMaps paintSaucer();

enum class TreeLook { Broadleaf, Spring, Autumn, Pine, Olive };
Canvas paintTree(TreeLook look);
Canvas paintRock();
Canvas paintCottage();
Canvas paintRobotPanel();
Canvas paintWaterGun();
Canvas paintPizza();

// The HUD's counter: `count` pizzas still to deliver, the number large in the middle.
Canvas paintPizzaCounter(int count, const Font& digits);
