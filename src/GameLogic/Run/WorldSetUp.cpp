/*
 * Builds the game world in two calls: createPhysicsAndPlayer, then buildScene, which relies on the
 * physics world, the player and its camera made by the first. Within buildScene the helpers pass
 * objects on through GameWorld: the street goes into the navigation graph, the scooter into the
 * pizza pile, the graph into the robots' movement, and the HUD and the pizza in hand into the
 * rules. Their order is therefore part of the design. SceneBuilder supplies the Vulkan handles
 * that the constructors have in common, and a screen is drawn before and after the loading.
 */
#include "GameLogic/Run/WorldSetUp.h"

#include <ctime>
#include <vector>
#include <utility>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/MovingLogic/MovementManager.h"
#include "GameLogic/NavGraph/NavGraph.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/Player/Player.h"
#include "GameLogic/Rules/GameProgress.h"
#include "GameLogic/SceneGraph/CrossObject.h"
#include "GameLogic/SceneGraph/GunObject.h"
#include "GameLogic/SceneGraph/HouseObject.h"
#include "GameLogic/SceneGraph/HudObject.h"
#include "GameLogic/SceneGraph/PizzaInHandObject.h"
#include "GameLogic/SceneGraph/PizzaPile.h"
#include "GameLogic/SceneGraph/RobotObject.h"
#include "GameLogic/SceneGraph/RockObject.h"
#include "GameLogic/SceneGraph/ScooterObject.h"
#include "GameLogic/SceneGraph/SpaceshipObject.h"
#include "GameLogic/SceneGraph/StartScreen.h"
#include "GameLogic/SceneGraph/StreetNode.h"
#include "GameLogic/SceneGraph/TreeObject.h"
#include "GameLogic/SceneGraph/WallObject.h"
#include "KstLog.h"
#include "GameLogic/Run/RandomScenery.h"

namespace {

// Index into the start screen's descriptor sets, used once the scene is complete.
constexpr int startScreenPressEnter = 1;
const glm::vec3 yAxis(0.0f, 1.0f, 0.0f);

// The sizes fit half extents: 60 in x reaches from the centre to the side walls at x = -60 and x =
// 60, and 65 in z reaches the walls at z = -65 and z = 65.
struct WallPlacement {
    glm::vec3 position;
    glm::vec3 size;
    int side;
};

// In creation order; they join the scene first, third, second, fourth.
const WallPlacement wallPlacements[] = {
    {{0.0f, 10.0f, -65.0f}, {60.0f, 10.0f, 1.0f}, 0},
    {{0.0f, 10.0f, 65.0f}, {60.0f, 10.0f, 1.0f}, 2},
    {{-60.0f, 10.0f, 0.0f}, {1.0f, 10.0f, 65.0f}, 1},
    {{60.0f, 10.0f, 0.0f}, {1.0f, 10.0f, 65.0f}, 3},
};
const int wallSceneOrder[] = {0, 2, 1, 3};

// The middle value is the height; navigation uses only x and z, so the first robot starts from
// (-15, 20) on the ground plane.
const glm::vec3 robotSpawns[] = {{-15.0f, 3.5f, 20.0f}, {-8.0f, 3.5f, 24.0f}};
// The node beside the pile that the robots walk to.
const glm::vec2 robotTarget(3.0f, 3.0f);
// Where a robot's walk starts and ends: a random tree or rock over one of them would leave a robot without
// a path, floating at its spawn, or the pile out of the robots' reach.
const std::vector<glm::vec2> robotWalkEnds = {{robotSpawns[0].x, robotSpawns[0].z},
                                              {robotSpawns[1].x, robotSpawns[1].z}, robotTarget};

// Ground points are written as (x, z): the second number is world z, not height.
const glm::vec2 pilePoint(3.0f, 4.5f);
const glm::vec2 doorPoints[] = {{-24.0f, 19.0f}, {24.0f, -20.0f}, {-23.0f, 11.0f},
                                {24.0f, 9.0f},   {-25.0f, 40.0f}, {24.0f, 39.0f}};

// The render context, samplers and DDS upload arguments every constructor is given.
class SceneBuilder {
public:
    // The three pointers must not be null, and what they point to must outlive the builder, which
    // keeps references only.
    explicit SceneBuilder(const WorldSetUpContext& context)
        : vulkan(*context.vulkan), shared(*context.shared), support(*context.support)
    {
    }

    // make_shared with the render context in front of the class's own arguments.
    template <typename T, typename... Args>
    std::shared_ptr<T> make(Args&&... args) const
    {
        // T's constructor has to take these five handles first, in this order. Perfect forwarding
        // keeps arguments such as the physics world and the shadow map as references instead of
        // copying them.
        return std::make_shared<T>(vulkan.device, vulkan.physicalDevice, shared.descriptorPool,
                                   shared.descriptorSetLayout, vulkan.queue, std::forward<Args>(args)...);
    }

    VulkanBringUp& vulkan;
    SharedRenderObjects& shared;
    ShadowLightAndUploads& support;
    // Both values are copied from globals when the builder is constructed, so whatever sets those
    // globals must have run by then.
    const bool sync2 = synchronization2Enabled;
    const PFN_vkCmdPipelineBarrier2KHR barrier2 = pfnCmdPipelineBarrier2;
};

// Puts an image on the window before the long loading begins. It uses the player's camera, so the
// player must exist already, while the scene root is not needed yet.
void showLoadingScreen(GameWorld& world, const SceneBuilder& b, const WorldSetUpContext& context)
{
    const glm::vec2 screenSize(static_cast<float>(context.width), static_cast<float>(context.height));
    world.startScreen = b.make<StartScreen>(&b.support.shadowMap, screenSize, &b.support.uploadContext);
    const glm::vec4 screen(screenSize, 0.0f, 0.0f);
    // The uniforms are written before the frame that reads them is drawn.
    world.startScreen->updateScreenUniforms(&world.player->camera, &screen);
    world.startScreen->renderSingleFrame(context.pipelines->hudPipeline);
}

void addGunStreetAndWalls(GameWorld& world, const SceneBuilder& b)
{
    ShadowMap& shadowMap = b.support.shadowMap;
    world.gun = b.make<GunObject>(b.shared.colorSampler, b.shared.normalSampler, b.shared.commandPool, b.sync2,
                                  b.barrier2, world.player->camera, shadowMap);
    world.root->addChild(world.gun);
    KST_LOG("PASSES GUN");

    // The street is only created here. buildScene adds it to the root after the navigation graph
    // has been made from it, so among the root's children it follows the gun and the walls.
    world.street = b.make<StreetNode>(*world.physicsWorld, b.shared.colorSampler, b.shared.normalSampler,
                                      b.shared.commandPool, b.sync2, b.barrier2, &shadowMap);
    KST_LOG("PASSES STREET");

    // The loop runs over world.walls, while the scene order below uses the indices 0 to 3. The
    // array, wallPlacements and wallSceneOrder must therefore agree on four walls; change them
    // together.
    for (std::size_t i = 0; i < world.walls.size(); ++i) {
        const WallPlacement& wall = wallPlacements[i];
        world.walls[i] = b.make<WallObject>(*world.physicsWorld, b.shared.colorSampler, b.shared.normalSampler,
                                            b.shared.commandPool, b.sync2, b.barrier2, &shadowMap, wall.position,
                                            wall.size, &b.support.uploadContext, wall.side);
    }
    for (int i : wallSceneOrder)
        world.root->addChild(world.walls[i]);
}

// Registers an object both for the scene and as an obstacle for the robots' paths. keptWalkable
// lists ground points that have to stay reachable; it is left empty for the houses and the
// scooter, whose places are fixed.
void addObstacle(GameWorld& world, const std::shared_ptr<SceneObject>& object,
                 const std::vector<glm::vec2>& keptWalkable = {})
{
    world.root->addChild(object);
    world.navGraph->addObstacle(object, keptWalkable);
}

// Left row at x = -30 turned -90 degrees, right row at x = 30 turned +90, each house between two trees.
void addHousesAndTrees(GameWorld& world, const SceneBuilder& b)
{
    ShadowMap& shadowMap = b.support.shadowMap;
    const float rows[][2] = {{-30.0f, -1.5707964f}, {30.0f, 1.5707964f}};
    for (const auto& row : rows) {
        const float x = row[0];
        // One rotation serves the whole row, so its three houses face the same way.
        const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), row[1], yAxis);
        const glm::mat4 treeScale = glm::scale(glm::mat4(1.0f), glm::vec3(3.5f));
        for (int i = 0; i < 3; ++i) {
            // The three houses of a row stand at z = -20, 10 and 40.
            const float z = 30.0f * static_cast<float>(i) - 20.0f;
            auto house = b.make<HouseObject>(*world.physicsWorld, glm::vec3(x, 1.0f, z), glm::vec3(5.0f, 2.0f, 6.0f),
                                             b.shared.colorSampler, b.shared.normalSampler, b.shared.commandPool,
                                             b.sync2, b.barrier2, turned, shadowMap);
            addObstacle(world, house);
            // For i = 0, 1, 2 the pairs are (0, 1), (1, 2) and (2, 3). The remainder would only
            // matter from a fourth house onwards.
            const float masses[] = {static_cast<float>(i % 4), static_cast<float>((i + 1) % 4)};
            // The trees stand 9 units before and behind the house: for the one at z = 10 they are
            // at z = 1 and z = 19.
            const float offsets[] = {-9.0f, 9.0f};
            std::shared_ptr<TreeObject> trees[2];
            for (int t = 0; t < 2; ++t)
                trees[t] = b.make<TreeObject>(*world.physicsWorld, glm::vec3(x, 0.0f, z + offsets[t]),
                                              glm::vec3(1.0f, 0.0f, 1.0f), b.shared.colorSampler,
                                              b.shared.normalSampler, b.shared.commandPool, b.sync2, b.barrier2,
                                              treeScale, shadowMap, 1, masses[t]);
            // Both trees are created first, then both join the scene, then both become obstacles.
            // Merging these loops would change the order of creation and registration.
            for (const auto& tree : trees)
                world.root->addChild(tree);
            for (const auto& tree : trees)
                world.navGraph->addObstacle(tree);
        }
        KST_LOG("PASSES HOUSES");
    }
}

// The spaceship joins the scene without becoming an obstacle, whereas the scooter is both. The
// pile comes last because its pizzas are given the finished scooter.
void addSpaceshipScooterAndPile(GameWorld& world, const SceneBuilder& b)
{
    ShadowMap& shadowMap = b.support.shadowMap;
    const SharedRenderObjects& s = b.shared;
    world.spaceship = b.make<SpaceshipObject>(s.colorSampler, s.metallicSampler, s.normalSampler, s.commandPool,
                                              b.sync2, b.barrier2, shadowMap);
    world.root->addChild(world.spaceship);

    world.scooter = b.make<ScooterObject>(*world.physicsWorld, glm::vec3(3.0f, 1.0f, 5.0f), glm::vec3(1.0f),
                                          s.colorSampler, s.metallicSampler, s.normalSampler, s.commandPool, b.sync2,
                                          b.barrier2, shadowMap);
    addObstacle(world, world.scooter);

    world.pizzaPile =
        b.make<PizzaPile>(s.colorSampler, s.normalSampler, s.commandPool, b.sync2, b.barrier2, shadowMap);
    // createPizzas receives the render handles again, since it is an ordinary method call and does
    // not go through make.
    world.pizzaPile->createPizzas(5, b.vulkan.device, b.vulkan.physicalDevice, s.descriptorPool,
                                  s.descriptorSetLayout, b.vulkan.queue, s.colorSampler, s.normalSampler,
                                  s.commandPool, b.sync2, b.barrier2, shadowMap, world.scooter);
}

// Turns the drawn placements into objects. The navigation graph must exist by now, and the robots
// come later, so that their paths are sought with these obstacles in place.
void addRandomScenery(GameWorld& world, const SceneBuilder& b, std::optional<uint32_t> pinnedSeed)
{
    ShadowMap& shadowMap = b.support.shadowMap;
    const SharedRenderObjects& s = b.shared;
    // The test is for a seed being present, not for its value, so a pinned 0 counts. Otherwise the
    // clock's whole seconds are used, and two runs that read the same second get the same scenery.
    const uint32_t seed = pinnedSeed ? *pinnedSeed : static_cast<uint32_t>(std::time(nullptr));
    const RandomScenery scenery = drawRandomScenery(seed);
    // Fifteen trees give kinds 0, 1 and 2 four times each and kind 3 three times. The kind follows
    // from the index alone and uses up no random draw.
    for (std::size_t k = 0; k < scenery.trees.size(); ++k) {
        const SceneryPlacement& tree = scenery.trees[k];
        addObstacle(world,
                    b.make<TreeObject>(*world.physicsWorld, tree.position, tree.size, s.colorSampler, s.normalSampler,
                                       s.commandPool, b.sync2, b.barrier2, tree.placement, shadowMap,
                                       static_cast<int>(k % 4), 0.0f),
                    robotWalkEnds);
    }
    for (const SceneryPlacement& rock : scenery.rocks)
        addObstacle(world,
                    b.make<RockObject>(*world.physicsWorld, rock.position, rock.size, s.colorSampler, s.normalSampler,
                                       s.commandPool, b.sync2, b.barrier2, rock.placement, shadowMap),
                    robotWalkEnds);
}

// Must run after the obstacles have been added. The robots enter the graph in a separate loop, so
// each has been assigned its node before the first moveTo.
void addRobots(GameWorld& world, const SceneBuilder& b)
{
    const SharedRenderObjects& s = b.shared;
    for (const glm::vec3& spawn : robotSpawns) {
        auto robot = RobotObject::create(b.vulkan.device, b.vulkan.physicalDevice, s.descriptorPool,
                                         s.descriptorSetLayout, b.vulkan.queue, *world.physicsWorld, spawn,
                                         s.colorSampler, s.normalSampler, s.commandPool, b.sync2, b.barrier2,
                                         b.support.shadowMap);
        world.root->addChild(robot);
        world.robots.push_back(robot);
    }
    KST_LOG("PASSES ROBOTS");
    for (const auto& robot : world.robots)
        world.navGraph->assignNode(robot);
    // The manager is given the same graph that holds the obstacles and the robots' nodes.
    world.movementManager = std::make_unique<MovementManager>(world.navGraph);
    for (const auto& robot : world.robots)
        world.movementManager->moveTo(robot, robotTarget.x, robotTarget.y);
}

// These objects join the root after the rest of the scene. The HUD and the pizza in hand are also
// stored in the world, where createRules picks them up.
void addViewObjects(GameWorld& world, const SceneBuilder& b, const WorldSetUpContext& context)
{
    ShadowMap& shadowMap = b.support.shadowMap;
    const SharedRenderObjects& s = b.shared;
    world.pizzaInHand = b.make<PizzaInHandObject>(s.colorSampler, s.normalSampler, s.commandPool, b.sync2,
                                                  b.barrier2, shadowMap, world.player->camera);
    world.root->addChild(world.pizzaInHand);
    world.crosshair = b.make<CrossObject>(shadowMap);
    world.root->addChild(world.crosshair);
    const glm::vec2 screenSize(static_cast<float>(context.width), static_cast<float>(context.height));
    world.hud = b.make<HudObject>(&shadowMap, screenSize, &b.support.uploadContext);
    world.root->addChild(world.hud);
}

void startFrameClock(GameWorld& world)
{
    // glfwGetTime counts from glfwInit, so this reading already includes the loading. Starting the
    // three time values from the same reading keeps that span out of the differences between them.
    const float now = static_cast<float>(glfwGetTime());
    world.frameTime = FrameTime{now, now, now, 0.0f, 0.0f};
    // One update passes over the complete tree before the first frame of play, so the root must
    // have its children by now.
    world.root->update(&world.frameTime);
}

// Runs after addViewObjects, because the HUD and the pizza in hand are copied from the world as
// they are at this moment.
void createRules(GameWorld& world)
{
    world.gameProgress = std::make_unique<GameProgress>();
    world.gameProgress->hud = world.hud;
    world.gameProgress->pizzaInHand = world.pizzaInHand;
    world.gameProgress->pilePosition = pilePoint;
    // assign replaces the whole list, so the six door points are the only delivery points, in the
    // order of the table.
    world.gameProgress->deliveryPoints.assign(std::begin(doorPoints), std::end(doorPoints));
}

} // namespace

// Has to be called before buildScene. The player takes a reference to the physics world, which is
// therefore created first and must outlive the player.
void createPhysicsAndPlayer(GameWorld& world, GLFWwindow* window, int width, int height)
{
    world.physicsWorld = std::make_unique<PhysicsWorld>(glm::vec3(0.0f, -10.0f, 0.0f));
    // The casts make the aspect ratio a float division: 1280 by 720 gives about 1.78, where
    // integers would give 1. The height must not be zero.
    world.player = std::make_unique<Player>(*world.physicsWorld, glm::vec3(0.0f, 2.0f, 5.0f),
                                            glm::vec3(0.2f, 1.0f, 0.2f), 1.0f, glm::vec3(0.0f, 2.0f, 0.0f), 5.0f,
                                            50.0f, window, static_cast<float>(width) / static_cast<float>(height),
                                            glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    KST_LOG("PASSES physics");
}

void buildScene(GameWorld& world, const WorldSetUpContext& context, std::optional<uint32_t> scenerySeed)
{
    const SceneBuilder builder(context);
    showLoadingScreen(world, builder, context);
    // The helpers below add their objects to this root, so it has to exist before the first of
    // them runs.
    world.root = std::make_shared<SceneNode>();
    addGunStreetAndWalls(world, builder);
    // The graph is built from the street and must be there before the houses, the first objects to
    // be registered as obstacles.
    world.navGraph = std::make_shared<NavGraph>(world.street);
    world.root->addChild(world.street);
    addHousesAndTrees(world, builder);
    addSpaceshipScooterAndPile(world, builder);
    addRandomScenery(world, builder, scenerySeed);
    addRobots(world, builder);
    addViewObjects(world, builder, context);
    startFrameClock(world);
    createRules(world);
    // The set is exchanged only once loading is complete, so the player sees the second image when
    // the world is ready. descriptorSets needs at least two entries, and the frame must be drawn
    // again for the change to show.
    world.startScreen->descriptorSet = world.startScreen->descriptorSets[startScreenPressEnter];
    world.startScreen->renderSingleFrame(context.pipelines->hudPipeline);
}
