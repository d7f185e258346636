#pragma once
// Scene objects on lavapipe: the game's bring-up with the framework, its four pipelines, the world set-up's
// shared objects and the shadow map, released in the game's order once the test's objects are gone. Run the
// binary through tests/harness/in-xvfb.sh --validation-gate.
#include <memory>
#include <string>

#include "GameLogic/Run/GamePipelines.h"
#include "GameLogic/SceneGraph/SceneObject.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"
#include "VulkanTestFixture.h"
#include "GameLogic/Run/SharedRenderObjects.h"

class SceneTest : public VulkanTestFixture {
protected:
    explicit SceneTest(const VulkanTestOptions& options = {}) : VulkanTestFixture(options) {}

    void SetUp() override;
    void TearDown() override;

    VkDevice device() { return vulkan().device; }
    SharedRenderObjects& shared() { return shared_; }
    const GamePipelines& pipelines() const { return pipelines_; }
    ShadowMap& shadowMap() { return support_->shadowMap; }
    // The world set-up's DDS upload arguments.
    DdsUploadArgs uploadArgs() const;

    // A scene object of type T built on the five handles of the render context and `arguments` that follow them,
    // then through the common construction with `recipe`.
    template <typename T, typename... Arguments>
    std::shared_ptr<T> buildObject(const TexturedObjectRecipe& recipe, Arguments&&... arguments)
    {
        auto object = newObject<T>(std::forward<Arguments>(arguments)...);
        buildTexturedObject(*object, recipe, uploadArgs(), shadowMap());
        return object;
    }

    template <typename T, typename... Arguments>
    std::shared_ptr<T> newObject(Arguments&&... arguments)
    {
        return std::make_shared<T>(vulkan().device, vulkan().physicalDevice, shared_.descriptorPool,
                                   shared_.descriptorSetLayout, vulkan().queue, std::forward<Arguments>(arguments)...);
    }

    // A recipe with the world set-up's samplers: the colour texture named by each material and `normalMap`.
    TexturedObjectRecipe recipeFor(const std::string& meshPath, const std::string& normalMap) const;

private:
    SharedRenderObjects shared_;
    GamePipelines pipelines_;
    std::unique_ptr<ShadowLightAndUploads> support_;
};

// What the houses, rocks and trees do in the main pass: the whole mesh once per textured material, with the
// normal pipeline, and no forwarding.
template <typename Base>
class DrawnByMaterials : public Base {
public:
    using Base::Base;

    void render(VkCommandBuffer, VkPipeline, VkPipeline, VkPipeline normalPipeline, VkPipeline,
                const FrameTime*) override
    {
        this->drawMaterials(normalPipeline);
    }
};
