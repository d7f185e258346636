/*
 * Builds and releases what scene tests share. The shadow map and upload support are made from the
 * shared objects, so they come last in set-up and go first in tear-down.
 */
#include "SceneTestFixture.h"

#include "vulkanInitialization/VulkanBringUp.h"

void SceneTest::SetUp()
{
    VulkanTestFixture::SetUp();
    pipelines_ = createGamePipelines();
    shared_ = createSharedRenderObjects(vulkan());
    support_ = std::make_unique<ShadowLightAndUploads>(vulkan(), shared_);
}

void SceneTest::TearDown()
{
    // Nothing may be destroyed while the GPU can still be using it.
    vkDeviceWaitIdle(vulkan().device);
    destroyShadowMap(support_->shadowMap);
    support_.reset();
    destroyDescriptorPoolAndLayout(vulkan().device, shared_);
    destroyGamePipelines(pipelines_);
    // The samplers and command pool outlast the descriptor pool, layout and pipelines.
    destroySamplersAndCommandPool(vulkan().device, shared_);
    VulkanTestFixture::TearDown();
}

DdsUploadArgs SceneTest::uploadArgs() const
{
    return {shared_.commandPool, synchronization2Enabled, pfnCmdPipelineBarrier2};
}

TexturedObjectRecipe SceneTest::recipeFor(const std::string& meshPath, const std::string& normalMap) const
{
    TexturedObjectRecipe recipe;
    recipe.meshPath = meshPath;
    recipe.meshError = "Failed to load " + meshPath;
    recipe.color.sampler = shared_.colorSampler;
    recipe.normalMap = {normalMap, shared_.normalSampler};
    return recipe;
}
