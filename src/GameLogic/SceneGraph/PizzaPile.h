#pragma once
// The pile of pizzas on the scooter. The pile itself is never part of the scene; its pizzas are children of the
// node given to createPizzas, and the pile keeps them too.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "GameLogic/SceneGraph/PizzaObject.h"

class PizzaPile : public PizzaObject {
public:
    using PizzaObject::PizzaObject;

    // count pizzas (none for 0 or less), each half size, 0.1 above the one before, turned by a few degrees, added
    // to parent as children and appended to pizzas.
    void createPizzas(int count, VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                      VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, VkSampler colorSampler,
                      VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
                      PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap& shadowMap,
                      std::shared_ptr<SceneNode> parent);

    std::vector<std::shared_ptr<PizzaObject>> pizzas;
};

// Pizza i's matrix in its parent's frame: translate(0, 1 + 0.1 i, -0.5) x scale(0.5) x rotate(5 sin(i) degrees
// about +y).
glm::mat4 pilePizzaLocalMatrix(int i);
