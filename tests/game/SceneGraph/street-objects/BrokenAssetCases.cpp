/*
 * Checks how the construction of street objects ends when one of their asset files is missing,
 * empty, damaged or replaced. A table pairs each broken file with a function that builds the
 * object reading it, the expected error text and what should be printed. runBrokenAssetCase looks
 * a case up by name and runs its build function in a child process on a freshly made scene, so the
 * fatal end of one case cannot touch another.
 */
#include "BrokenAssetCases.h"

#include <cstdlib>
#include <iostream>

#include <glm/gtc/matrix_transform.hpp>

#include "ExpectFatal.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/SceneGraph/HouseObject.h"
#include "GameLogic/SceneGraph/PizzaObject.h"
#include "GameLogic/SceneGraph/ScooterObject.h"
#include "GameLogic/SceneGraph/StreetNode.h"
#include "GameLogic/SceneGraph/TreeObject.h"
#include "GameLogic/SceneGraph/WallObject.h"
#include "PathUtils/PathUtils.h"
#include "VulkanTestFixture.h"
#include "GameLogic/Run/SharedRenderObjects.h"

// The world set-up's objects that a scene object is built with; never released (the case's process ends).
struct BrokenAssetScene {
    // Members are initialized in the order of their declaration, which matters here: the shared
    // objects need the device, and the support needs both.
    BrokenAssetScene()
        : vulkan(childVulkan().vulkan()), shared(createSharedRenderObjects(vulkan)), support(vulkan, shared),
          physics(glm::vec3(0.0f, -10.0f, 0.0f))
    {
    }

    // A reference, because the bring-up belongs to what childVulkan() returns and is not a copy of
    // this scene's own.
    VulkanBringUp& vulkan;
    SharedRenderObjects shared;
    ShadowLightAndUploads support;
    PhysicsWorld physics;
};

namespace {

// Like the other build functions, makes a temporary and keeps nothing: the case is about the
// constructor, which is expected to fail on the broken file before it finishes.
void buildHouse(BrokenAssetScene& s)
{
    HouseObject(s.vulkan.device, s.vulkan.physicalDevice, s.shared.descriptorPool, s.shared.descriptorSetLayout,
                s.vulkan.queue, s.physics, glm::vec3(-30.0f, 1.0f, -20.0f), glm::vec3(5.0f, 2.0f, 6.0f),
                s.shared.colorSampler, s.shared.normalSampler, s.shared.commandPool, synchronization2Enabled,
                pfnCmdPipelineBarrier2, glm::mat4(1.0f), s.support.shadowMap);
}

// The case using this function breaks tree4.obj, so the arguments have to keep selecting that
// mesh.
void buildTreeOfKindOne(BrokenAssetScene& s)
{
    TreeObject(s.vulkan.device, s.vulkan.physicalDevice, s.shared.descriptorPool, s.shared.descriptorSetLayout,
               s.vulkan.queue, s.physics, glm::vec3(-30.0f, 0.0f, -29.0f), glm::vec3(1.0f, 0.0f, 1.0f),
               s.shared.colorSampler, s.shared.normalSampler, s.shared.commandPool, synchronization2Enabled,
               pfnCmdPipelineBarrier2, glm::scale(glm::mat4(1.0f), glm::vec3(3.5f)), s.support.shadowMap, 1, 0.0f);
}

void buildPizza(BrokenAssetScene& s)
{
    PizzaObject(s.vulkan.device, s.vulkan.physicalDevice, s.shared.descriptorPool, s.shared.descriptorSetLayout,
                s.vulkan.queue, s.shared.colorSampler, s.shared.normalSampler, s.shared.commandPool,
                synchronization2Enabled, pfnCmdPipelineBarrier2, s.support.shadowMap);
}

// The height map case relies on this constructor reading GrassGravel01_1K_Height.dds.
void buildStreet(BrokenAssetScene& s)
{
    StreetNode(s.vulkan.device, s.vulkan.physicalDevice, s.shared.descriptorPool, s.shared.descriptorSetLayout,
               s.vulkan.queue, s.physics, s.shared.colorSampler, s.shared.normalSampler, s.shared.commandPool,
               synchronization2Enabled, pfnCmdPipelineBarrier2, &s.support.shadowMap);
}

void buildScooter(BrokenAssetScene& s)
{
    ScooterObject(s.vulkan.device, s.vulkan.physicalDevice, s.shared.descriptorPool, s.shared.descriptorSetLayout,
                  s.vulkan.queue, s.physics, glm::vec3(3.0f, 1.0f, 5.0f), glm::vec3(1.0f), s.shared.colorSampler,
                  s.shared.metallicSampler, s.shared.normalSampler, s.shared.commandPool, synchronization2Enabled,
                  pfnCmdPipelineBarrier2, s.support.shadowMap);
}

// Serves two cases, the brick texture and its specular map, which expect the same error text.
void buildWall(BrokenAssetScene& s)
{
    WallObject(s.vulkan.device, s.vulkan.physicalDevice, s.shared.descriptorPool, s.shared.descriptorSetLayout,
               s.vulkan.queue, s.physics, s.shared.colorSampler, s.shared.normalSampler, s.shared.commandPool,
               synchronization2Enabled, pfnCmdPipelineBarrier2, &s.support.shadowMap, glm::vec3(0.0f, 10.0f, -65.0f),
               glm::vec3(60.0f, 10.0f, 1.0f), &s.support.uploadContext, 0);
}

// Gives the lambdas in the table a std::string to return, the same type as the scooter's computed
// message.
std::string fixed(const char* text)
{
    return text;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// and its elements stay valid.
const std::vector<BrokenAssetCase>& brokenAssetCases()
{
    using fatal_expectation::Printed;
    // Each row holds a name, the file to break, how to break it, the build function, the expected
    // message, what is printed and, for Replaced, the new file content. The message is a function
    // so that it is worked out only when a case runs. A broken material file can surface as a mesh
    // failure: without Cottage_FREE.mtl the house reports the same text as without its obj file.
    static const std::vector<BrokenAssetCase> cases = {
        {"HouseMeshMissing", "assets/meshes/Cottage_FREE.obj", Breakage::Removed, buildHouse,
         [] { return fixed("Failed to load house.obj"); }, Printed::Nothing},
        {"TreeMeshBroken", "assets/meshes/tree4.obj", Breakage::Garbage, buildTreeOfKindOne,
         [] { return fixed("Failed to load tree model from assets/meshes/tree4.obj"); }, Printed::Nothing},
        {"PizzaMeshEmpty", "assets/meshes/pizza.obj", Breakage::Emptied, buildPizza,
         [] { return fixed("Failed to load pizza.obj"); }, Printed::Nothing},
        {"HouseMaterialFileMissing", "assets/meshes/Cottage_FREE.mtl", Breakage::Removed, buildHouse,
         [] { return fixed("Failed to load house.obj"); }, Printed::Nothing},
        {"HouseMaterialNamesAMissingTexture", "assets/meshes/Cottage_FREE.mtl", Breakage::Replaced, buildHouse,
         [] { return fixed("Could not find texture file: assets/textures/no-such-texture.dds"); }, Printed::ErrorLine,
         "newmtl cottage\nKa 0.2 0.2 0.2\nKd 0.8 0.8 0.8\nKs 0.1 0.1 0.1\nNs 8\nmap_Kd no-such-texture.dds\n"},
        {"HouseMeshWithANanCoordinate", "assets/meshes/Cottage_FREE.obj", Breakage::Replaced, buildHouse,
         [] { return fixed("Failed to load house.obj"); }, Printed::Nothing,
         "mtllib Cottage_FREE.mtl\nv 0 0 0\nv nan 1 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n"},
        {"StreetHeightMapMissing", "assets/textures/GrassGravel01_1K_Height.dds", Breakage::Removed, buildStreet,
         [] { return fixed("Could not find texture file: assets/textures/GrassGravel01_1K_Height.dds"); },
         Printed::ErrorLine},
        {"ScooterMetallicBroken", "assets/textures/KR51Metallic.dds", Breakage::Garbage, buildScooter,
         [] {
             // This text contains the resolved path, which depends on where the assets are found,
             // so it cannot be a literal.
             return "Unable to load DDS image file from path[" + getAssetPath("assets/textures/KR51Metallic.dds") + "]";
         },
         Printed::ErrorLine},
        {"WallBricksBroken", "assets/textures/brickwall.jpg", Breakage::Garbage, buildWall,
         [] { return fixed("failed to load texture image!"); }, Printed::Nothing},
        {"WallSpecularMissing", "assets/textures/brickwall_specular.png", Breakage::Removed, buildWall,
         [] { return fixed("failed to load texture image!"); }, Printed::Nothing},
    };
    return cases;
}

// Relies on runInChild not returning. No return follows the call, so if control came back, the
// loop would run on and end in the message for an unknown name with exit status 1.
void runBrokenAssetCase(const std::string& name)
{
    for (const BrokenAssetCase& brokenCase : brokenAssetCases())
        if (brokenCase.name == name)
            fatal_expectation::runInChild(
                [&] {
                    // Left behind on purpose: a failed construction leaves objects on the device.
                    BrokenAssetScene* scene = new BrokenAssetScene;
                    // The scene is created inside the callback as well, so the Vulkan bring-up
                    // happens in the child process and not in the one that started it.
                    brokenCase.build(*scene);
                },
                brokenCase.message(), brokenCase.printed);
    // An unknown name is an error, so a misspelt case cannot pass unnoticed.
    std::cerr << "no broken asset case " << name << std::endl;
    std::exit(1);
}
