#pragma once
// The street's scene objects as the world set-up makes them (its samplers, DDS upload arguments, upload context
// and shadow map), on the play-object tests' bring-up and frame.
#include <memory>

#include <glm/glm.hpp>

#include "PlayObjectFixture.h"

class StreetNode;
class WallObject;
class HouseObject;
class RockObject;
class TreeObject;
class ScooterObject;
class PizzaObject;
class PizzaPile;
class SpaceshipObject;

class StreetObjectTest : public PlayObjectTest {
public:
    std::shared_ptr<StreetNode> makeStreet();
    std::shared_ptr<WallObject> makeWall(int side, glm::vec3 position, glm::vec3 halfExtents);
    std::shared_ptr<HouseObject> makeHouse(glm::vec3 position, const glm::mat4& placement);
    std::shared_ptr<RockObject> makeRock(glm::vec3 position, glm::vec3 size, const glm::mat4& placement);
    std::shared_ptr<TreeObject> makeTree(int kind, glm::vec3 position, glm::vec3 size, const glm::mat4& placement,
                                         float mass);
    std::shared_ptr<ScooterObject> makeScooter(glm::vec3 position);
    std::shared_ptr<PizzaObject> makePizza();
    std::shared_ptr<PizzaPile> makePile();
    // The pile's pizzas on `parent`, as the world set-up asks for them.
    void createPizzas(PizzaPile& pile, int count, const std::shared_ptr<SceneNode>& parent);
    std::shared_ptr<SpaceshipObject> makeSpaceship();

    // The camera at `eye` looking along `front`, with the flashlight there too, as the frame of play places it at
    // the gun.
    void lookFrom(glm::vec3 eye, glm::vec3 front);
};
