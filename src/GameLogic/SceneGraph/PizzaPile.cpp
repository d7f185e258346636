/*
 * Stacks pizzas under a node chosen by the caller. Each pizza is built in full, placed by a local
 * matrix that depends on its index alone, and then shared between the parent's children and the
 * pizzas list.
 */
#include "GameLogic/SceneGraph/PizzaPile.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Pizza i's matrix in its parent's frame: translate(0, 1 + 0.1 i, -0.5) x scale(0.5) x rotate(5 sin(i) degrees
// about +y), the sine and its product in double precision.
glm::mat4 pilePizzaLocalMatrix(int i)
{
    // The index itself is the sine's argument in radians, and the last factor turns degrees into
    // radians: i = 2 gives 5 x 0.909 = 4.55 degrees, or 0.079 radian.
    const float angle = static_cast<float>(5.0 * std::sin(static_cast<double>(i))) * 0.017453292f;
    const glm::mat4 lifted =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.0f + 0.1f * static_cast<float>(i), -0.5f));
    // Each glm call multiplies on the right, so a vertex is turned, then halved, then lifted; the
    // lift is therefore not halved.
    return glm::rotate(glm::scale(lifted, glm::vec3(0.5f)), angle, glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

void PizzaPile::createPizzas(int count, VkDevice device, VkPhysicalDevice physicalDevice,
                             VkDescriptorPool descriptorPool, VkDescriptorSetLayout descriptorSetLayout, VkQueue queue,
                             VkSampler colorSampler, VkSampler normalSampler, VkCommandPool commandPool,
                             bool useSynchronization2, PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2,
                             ShadowMap& shadowMap, std::shared_ptr<SceneNode> parent)
{
    for (int i = 0; i < count; ++i) {
        auto pizza = std::make_shared<PizzaObject>(device, physicalDevice, descriptorPool, descriptorSetLayout, queue,
                                                   colorSampler, normalSampler, commandPool, useSynchronization2,
                                                   cmdPipelineBarrier2, shadowMap);
        pizza->localMatrix = pilePizzaLocalMatrix(i);
        parent->addChild(pizza);
        // Indices restart at 0 in every call, so a second call with the same parent puts its
        // pizzas exactly where the first ones are.
        pizzas.push_back(pizza);
    }
}
