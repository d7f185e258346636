#pragma once
// The pile of pizzas on the scooter. The pile itself is never part of the scene; its pizzas are children of the
// node given to createPizzas, and the pile keeps them too.
#include <memory>
#include <vector>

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
