#pragma once
// The game's meshes, each in the units and with the origin that its scene object expects.
#include "Mesh.h"

Mesh buildCottage();
Mesh buildRoundTree();     // tree10
Mesh buildConiferTree();   // tree4
Mesh buildColumnarTree();  // tree6
Mesh buildUmbrellaTree();  // tree5
Mesh buildRockCluster();
Mesh buildScooter();
Mesh buildPizza();
Mesh buildSaucer();
Mesh buildRobotBody();
Mesh buildRobotHead();
Mesh buildRobotArm();
Mesh buildWaterGun();
