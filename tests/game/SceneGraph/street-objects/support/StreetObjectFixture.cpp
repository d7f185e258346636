/*
 * Builds the street's scene objects for the GPU tests out of the device, descriptor pool, queue,
 * samplers and synchronization settings that the fixture already holds. Each maker returns a new
 * object through a shared_ptr and adds it to no scene graph itself, while createPizzas works on a
 * pile made beforehand. The makers and lookFrom all reach through support, so the fixture's set-up
 * must have filled it before any of them runs. lookFrom does not depend on the makers: it aims the
 * camera and the spot light that support holds.
 */
#include "StreetObjectFixture.h"

#include "GameLogic/SceneGraph/HouseObject.h"
#include "GameLogic/SceneGraph/PizzaPile.h"
#include "GameLogic/SceneGraph/RockObject.h"
#include "GameLogic/SceneGraph/ScooterObject.h"
#include "GameLogic/SceneGraph/SpaceshipObject.h"
#include "GameLogic/SceneGraph/StreetNode.h"
#include "GameLogic/SceneGraph/TreeObject.h"
#include "GameLogic/SceneGraph/WallObject.h"

// The street is given the address of the shadow map, like the wall, where the other makers pass
// the map itself. A street that keeps this address must not outlive support.
std::shared_ptr<StreetNode> StreetObjectTest::makeStreet()
{
    return std::make_shared<StreetNode>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                        shared().descriptorSetLayout, vulkan().queue, physics, shared().colorSampler,
                                        shared().normalSampler, shared().commandPool, synchronization2Enabled,
                                        pfnCmdPipelineBarrier2, &support->shadowMap);
}

// The side is the first argument here but the last one of the constructor, after the upload
// context, which is also passed by address.
std::shared_ptr<WallObject> StreetObjectTest::makeWall(int side, glm::vec3 position, glm::vec3 halfExtents)
{
    return std::make_shared<WallObject>(
        device(), vulkan().physicalDevice, shared().descriptorPool, shared().descriptorSetLayout, vulkan().queue,
        physics, shared().colorSampler, shared().normalSampler, shared().commandPool, synchronization2Enabled,
        pfnCmdPipelineBarrier2, &support->shadowMap, position, halfExtents, &support->uploadContext, side);
}

// The size is the same (5, 2, 6) for each house. Position and placement go in separately and
// nothing here derives one from the other, so a test that needs them to agree must pass a matching
// pair.
std::shared_ptr<HouseObject> StreetObjectTest::makeHouse(glm::vec3 position, const glm::mat4& placement)
{
    return std::make_shared<HouseObject>(
        device(), vulkan().physicalDevice, shared().descriptorPool, shared().descriptorSetLayout, vulkan().queue,
        physics, position, glm::vec3(5.0f, 2.0f, 6.0f), shared().colorSampler, shared().normalSampler,
        shared().commandPool, synchronization2Enabled, pfnCmdPipelineBarrier2, placement, support->shadowMap);
}

std::shared_ptr<RockObject> StreetObjectTest::makeRock(glm::vec3 position, glm::vec3 size, const glm::mat4& placement)
{
    return std::make_shared<RockObject>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                        shared().descriptorSetLayout, vulkan().queue, physics, position, size,
                                        shared().colorSampler, shared().normalSampler, shared().commandPool,
                                        synchronization2Enabled, pfnCmdPipelineBarrier2, placement, support->shadowMap);
}

// The kind is handed on unchecked, so a value outside 0 to 3, such as 4 or -1, reaches the
// constructor as it is. Kind and mass come after the shadow map there.
std::shared_ptr<TreeObject> StreetObjectTest::makeTree(int kind, glm::vec3 position, glm::vec3 size,
                                                       const glm::mat4& placement, float mass)
{
    return std::make_shared<TreeObject>(
        device(), vulkan().physicalDevice, shared().descriptorPool, shared().descriptorSetLayout, vulkan().queue,
        physics, position, size, shared().colorSampler, shared().normalSampler, shared().commandPool,
        synchronization2Enabled, pfnCmdPipelineBarrier2, placement, support->shadowMap, kind, mass);
}

// The metallic sampler goes between the colour and the normal one, an order to keep when editing
// the list. The scooter's size is fixed at 1 on each axis.
std::shared_ptr<ScooterObject> StreetObjectTest::makeScooter(glm::vec3 position)
{
    return std::make_shared<ScooterObject>(
        device(), vulkan().physicalDevice, shared().descriptorPool, shared().descriptorSetLayout, vulkan().queue,
        physics, position, glm::vec3(1.0f), shared().colorSampler, shared().metallicSampler, shared().normalSampler,
        shared().commandPool, synchronization2Enabled, pfnCmdPipelineBarrier2, support->shadowMap);
}

// Takes neither physics nor a position, unlike the house, rock, tree and scooter, so a test that
// wants the pizza elsewhere has to move it afterwards.
std::shared_ptr<PizzaObject> StreetObjectTest::makePizza()
{
    return std::make_shared<PizzaObject>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                         shared().descriptorSetLayout, vulkan().queue, shared().colorSampler,
                                         shared().normalSampler, shared().commandPool, synchronization2Enabled,
                                         pfnCmdPipelineBarrier2, support->shadowMap);
}

std::shared_ptr<PizzaPile> StreetObjectTest::makePile()
{
    return std::make_shared<PizzaPile>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                       shared().descriptorSetLayout, vulkan().queue, shared().colorSampler,
                                       shared().normalSampler, shared().commandPool, synchronization2Enabled,
                                       pfnCmdPipelineBarrier2, support->shadowMap);
}

// Repeats the arguments that makePile gave the constructor, because the call takes them again;
// only the count and the parent are new.
void StreetObjectTest::createPizzas(PizzaPile& pile, int count, const std::shared_ptr<SceneNode>& parent)
{
    pile.createPizzas(count, device(), vulkan().physicalDevice, shared().descriptorPool, shared().descriptorSetLayout,
                      vulkan().queue, shared().colorSampler, shared().normalSampler, shared().commandPool,
                      synchronization2Enabled, pfnCmdPipelineBarrier2, support->shadowMap, parent);
}

std::shared_ptr<SpaceshipObject> StreetObjectTest::makeSpaceship()
{
    return std::make_shared<SpaceshipObject>(device(), vulkan().physicalDevice, shared().descriptorPool,
                                             shared().descriptorSetLayout, vulkan().queue, shared().colorSampler,
                                             shared().metallicSampler, shared().normalSampler, shared().commandPool,
                                             synchronization2Enabled, pfnCmdPipelineBarrier2, support->shadowMap);
}

// The front may have any length but must be neither zero nor parallel to worldUp: normalising a
// zero vector gives no usable direction.
void StreetObjectTest::lookFrom(glm::vec3 eye, glm::vec3 front)
{
    camera.position = eye;
    camera.front = glm::normalize(front);
    // Right is built from the new front, and up from both, so the order of these lines matters.
    // With worldUp (0, 1, 0), a front of (0, 0, -2) becomes (0, 0, -1), right (1, 0, 0) and up (0,
    // 1, 0).
    camera.right = glm::normalize(glm::cross(camera.front, camera.worldUp));
    camera.up = glm::normalize(glm::cross(camera.right, camera.front));
    // The light copies the camera's normalised vectors, so this has to follow the camera's update
    // or it would shine along the previous view.
    support->spotLight.position = glm::vec4(eye, 1.0f);
    support->spotLight.direction = glm::vec4(camera.front, 1.0f);
    support->spotLight.up = glm::vec4(camera.up, 1.0f);
}
