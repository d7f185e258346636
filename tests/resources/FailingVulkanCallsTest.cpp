// Vulkan calls that fail where lavapipe never fails them: the set-up's shared objects, the shadow pass's fence and
// submission, the samplers and views of textures and of the shadow map, and a descriptor set that cannot be allocated after a wall or a screen has loaded its images. This
// program's Vulkan functions below stand in front of the loader's: each hands the call on, or fails it once when
// the test names it in `failNext`. Each case runs in a child (ExpectFatal.h), since the fatal path ends GLFW.
#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "ExpectFatal.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/SceneGraph/StartScreen.h"
#include "GameLogic/SceneGraph/WallObject.h"
#include "ImageView/DdsTexture.h"
#include "KstLog.h"
#include "VulkanTestFixture.h"
#include "GameLogic/Run/SharedRenderObjects.h"
#include "shadowMap/ShadowPass.h"

namespace {

// The name of the next Vulkan function to fail; empty while every call goes through.
std::string failNext;

// Images, views and samplers alive: what a texture consists of besides its memory.
int liveTextureObjects = 0;

bool failsNow(const char* function)
{
    if (failNext != function)
        return false;
    failNext.clear();
    return true;
}

template <typename Function>
Function loaderFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

#define HAND_ON(function, ...)                                                                                   \
    static const auto next = loaderFunction<PFN_##function>(#function);                                          \
    return next(__VA_ARGS__)

// A create function of a device object, failed once when named in failNext. `counted` is 1 for the objects of a
// texture (image, view, sampler), which liveTextureObjects counts together with their destroy functions.
#define CREATE_FUNCTION(function, Info, Handle, counted)                                                        \
    VKAPI_ATTR VkResult VKAPI_CALL function(VkDevice device, const Info* info,                                   \
                                            const VkAllocationCallbacks* allocator, Handle* made)                 \
    {                                                                                                            \
        if (failsNow(#function))                                                                                 \
            return VK_ERROR_OUT_OF_HOST_MEMORY;                                                                  \
        liveTextureObjects += counted;                                                                           \
        HAND_ON(function, device, info, allocator, made);                                                        \
    }

#define COUNTED_DESTROY_FUNCTION(function, Handle)                                                               \
    VKAPI_ATTR void VKAPI_CALL function(VkDevice device, Handle handle, const VkAllocationCallbacks* allocator)    \
    {                                                                                                            \
        liveTextureObjects -= handle != VK_NULL_HANDLE;                                                          \
        HAND_ON(function, device, handle, allocator);                                                            \
    }

extern "C" {

CREATE_FUNCTION(vkCreateDescriptorPool, VkDescriptorPoolCreateInfo, VkDescriptorPool, 0)
CREATE_FUNCTION(vkCreateDescriptorSetLayout, VkDescriptorSetLayoutCreateInfo, VkDescriptorSetLayout, 0)
CREATE_FUNCTION(vkCreateCommandPool, VkCommandPoolCreateInfo, VkCommandPool, 0)
CREATE_FUNCTION(vkCreateSampler, VkSamplerCreateInfo, VkSampler, 1)
CREATE_FUNCTION(vkCreateImage, VkImageCreateInfo, VkImage, 1)
CREATE_FUNCTION(vkCreateImageView, VkImageViewCreateInfo, VkImageView, 1)
COUNTED_DESTROY_FUNCTION(vkDestroySampler, VkSampler)
COUNTED_DESTROY_FUNCTION(vkDestroyImage, VkImage)
COUNTED_DESTROY_FUNCTION(vkDestroyImageView, VkImageView)

VKAPI_ATTR VkResult VKAPI_CALL vkAllocateDescriptorSets(VkDevice device, const VkDescriptorSetAllocateInfo* info,
                                                        VkDescriptorSet* sets)
{
    if (failsNow("vkAllocateDescriptorSets"))
        return VK_ERROR_OUT_OF_POOL_MEMORY;
    HAND_ON(vkAllocateDescriptorSets, device, info, sets);
}

VKAPI_ATTR VkResult VKAPI_CALL vkWaitForFences(VkDevice device, uint32_t count, const VkFence* fences, VkBool32 all,
                                               uint64_t timeout)
{
    if (failsNow("vkWaitForFences"))
        return VK_ERROR_DEVICE_LOST;
    HAND_ON(vkWaitForFences, device, count, fences, all, timeout);
}

VKAPI_ATTR VkResult VKAPI_CALL vkResetFences(VkDevice device, uint32_t count, const VkFence* fences)
{
    if (failsNow("vkResetFences"))
        return VK_ERROR_OUT_OF_DEVICE_MEMORY;
    HAND_ON(vkResetFences, device, count, fences);
}

VKAPI_ATTR VkResult VKAPI_CALL vkEndCommandBuffer(VkCommandBuffer commandBuffer)
{
    if (failsNow("vkEndCommandBuffer"))
        return VK_ERROR_OUT_OF_HOST_MEMORY;
    HAND_ON(vkEndCommandBuffer, commandBuffer);
}

VKAPI_ATTR VkResult VKAPI_CALL vkQueueSubmit(VkQueue queue, uint32_t count, const VkSubmitInfo* submits,
                                             VkFence fence)
{
    if (failsNow("vkQueueSubmit"))
        return VK_ERROR_DEVICE_LOST;
    HAND_ON(vkQueueSubmit, queue, count, submits, fence);
}

} // extern "C"

namespace {

struct FailingCall {
    const char* function;
    const char* message;
};

void PrintTo(const FailingCall& call, std::ostream* out) { *out << call.function; }

std::string functionName(const ::testing::TestParamInfo<FailingCall>& info)
{
    return info.param.function;
}

// The world set-up's objects up to the shadow map, in a death test's child: never released.
struct ChildSetUp {
    VulkanBringUp& vulkan = childVulkan().vulkan();
    SharedRenderObjects shared = createSharedRenderObjects(vulkan);
    ShadowLightAndUploads support{vulkan, shared};
};

// The world set-up's shared objects: each one that cannot be created ends the run at once.
class SharedObjectThatFails : public ::testing::TestWithParam<FailingCall> {};

TEST_P(SharedObjectThatFails, IsFatal)
{
    EXPECT_FATAL(
        {
            VulkanBringUp& vulkan = childVulkan().vulkan();
            failNext = GetParam().function;
            createSharedRenderObjects(vulkan);
        },
        GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SharedObjectThatFails,
    ::testing::Values(FailingCall{"vkCreateDescriptorPool", "Unable to create the descriptor pool of the scene objects"},
                      FailingCall{"vkCreateDescriptorSetLayout", "Unable to create the shared descriptor set layout"},
                      FailingCall{"vkCreateCommandPool", "Unable to create the command pool of the texture uploads"},
                      FailingCall{"vkCreateSampler", "Unable to create the sampler of the colour textures"}),
    functionName);

// Each maker of a sampler or an image view that Vulkan refuses fails the way it always has: through the fatal path,
// or with its fixed text raised and no line printed.
struct RefusedCreation {
    const char* name;
    const char* function;
    void (*create)(VulkanBringUp& vulkan, SharedRenderObjects& shared);
    const char* message;
    bool fatal;
};

void PrintTo(const RefusedCreation& creation, std::ostream* out) { *out << creation.name; }

void loadWallTexture(VulkanBringUp& vulkan, SharedRenderObjects& shared)
{
    TextureUploadContext upload{vulkan.physicalDevice, vulkan.device, vulkan.queue, shared.commandPool};
    Texture texture;
    texture.device = vulkan.device;
    upload.createTexture("assets/textures/brickwall.jpg", &texture);
}

void createShadowMap(VulkanBringUp& vulkan, SharedRenderObjects& shared)
{
    intendedLeak<ShadowMap>(vulkan.physicalDevice, vulkan.device, vulkan.queueFamilyIndex, vulkan.queue,
                            shared.descriptorSetLayout);
}

class RefusedSamplerOrView : public ::testing::TestWithParam<RefusedCreation> {};

TEST_P(RefusedSamplerOrView, FailsAsItsMakerSays)
{
    const RefusedCreation& creation = GetParam();
    auto create = [&] {
        VulkanBringUp& vulkan = childVulkan().vulkan();
        SharedRenderObjects& shared = intendedLeak<SharedRenderObjects>(createSharedRenderObjects(vulkan));
        failNext = creation.function;
        creation.create(vulkan, shared);
    };
    if (creation.fatal)
        EXPECT_FATAL(create(), creation.message);
    else
        EXPECT_RUNTIME_ERROR_IN_CHILD(create(), creation.message);
}

INSTANTIATE_TEST_SUITE_P(
    Makers, RefusedSamplerOrView,
    ::testing::Values(
        RefusedCreation{"TextureView", "vkCreateImageView", loadWallTexture, "failed to create texture image view!",
                        false},
        RefusedCreation{"TextureSampler", "vkCreateSampler", loadWallTexture, "failed to create texture sampler!",
                        false},
        RefusedCreation{"DdsView", "vkCreateImageView",
                        [](VulkanBringUp& vulkan, SharedRenderObjects& shared) {
                            loadDdsTexture(vulkan.device, vulkan.queue, shared.commandPool,
                                           "assets/textures/rocks_Normal.dds", false, nullptr);
                        },
                        "Unable to create an image view for a DDS texture", true},
        RefusedCreation{"ShadowMapView", "vkCreateImageView", createShadowMap,
                        "Unable to create the view of the shadow map's depth image", true},
        RefusedCreation{"ShadowMapSampler", "vkCreateSampler", createShadowMap, "failed to create texture sampler!",
                        false}),
    [](const ::testing::TestParamInfo<RefusedCreation>& info) { return std::string(info.param.name); });

class NoShadowDraws : public ShadowDraws {
public:
    void record(ShadowMap&) override {}
};

// A shadow pass whose fence or submission fails would leave the next frame waiting for ever.
class ShadowPassStepThatFails : public ::testing::TestWithParam<FailingCall> {};

TEST_P(ShadowPassStepThatFails, IsFatal)
{
    EXPECT_FATAL(
        {
            ShadowMap& shadowMap = intendedLeak<ChildSetUp>().support.shadowMap;
            NoShadowDraws draws;
            runShadowPass(shadowMap, draws);
            failNext = GetParam().function;
            runShadowPass(shadowMap, draws);
        },
        GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ShadowPassStepThatFails,
    ::testing::Values(FailingCall{"vkWaitForFences", "Waiting for the previous frame's shadow pass failed"},
                      FailingCall{"vkResetFences", "Unable to reset the fence of the shadow pass"},
                      FailingCall{"vkEndCommandBuffer", "Unable to record the commands of the shadow pass"},
                      FailingCall{"vkQueueSubmit", "Unable to submit the shadow pass"}),
    functionName);

// The objects that load JPG and PNG images: when their descriptor set cannot be allocated, the images they have
// loaded are released before the error goes on (no destructor runs for an object whose construction failed).
struct ImageHolder {
    const char* name;
    void (*build)(ChildSetUp& setUp);
};

void PrintTo(const ImageHolder& holder, std::ostream* out) { *out << holder.name; }

class ImagesOfAFailedConstruction : public ::testing::TestWithParam<ImageHolder> {};

TEST_P(ImagesOfAFailedConstruction, AreReleased)
{
    EXPECT_FATAL(
        {
            ChildSetUp& setUp = intendedLeak<ChildSetUp>();
            const int liveBefore = liveTextureObjects;
            failNext = "vkAllocateDescriptorSets";
            try {
                GetParam().build(setUp);
            } catch (const kst::PrintedError&) {
                if (liveTextureObjects != liveBefore)
                    throw std::runtime_error(std::to_string(liveTextureObjects - liveBefore) +
                                             " images, views or samplers were left behind");
                throw;
            }
        },
        "Allocating a new descriptor set from the given pool and of the given layout failed.");
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ImagesOfAFailedConstruction,
    ::testing::Values(
        ImageHolder{"Wall",
                    [](ChildSetUp& s) {
                        PhysicsWorld& physics = intendedLeak<PhysicsWorld>(glm::vec3(0.0f, -10.0f, 0.0f));
                        WallObject(s.vulkan.device, s.vulkan.physicalDevice, s.shared.descriptorPool,
                                   s.shared.descriptorSetLayout, s.vulkan.queue, physics, s.shared.colorSampler,
                                   s.shared.normalSampler, s.shared.commandPool, false, nullptr, &s.support.shadowMap,
                                   glm::vec3(0.0f, 10.0f, -65.0f), glm::vec3(60.0f, 10.0f, 1.0f),
                                   &s.support.uploadContext, 0);
                    }},
        ImageHolder{"StartScreen",
                    [](ChildSetUp& s) {
                        StartScreen(s.vulkan.device, s.vulkan.physicalDevice, s.shared.descriptorPool,
                                    s.shared.descriptorSetLayout, s.vulkan.queue, &s.support.shadowMap,
                                    glm::vec2(800.0f, 800.0f), &s.support.uploadContext);
                    }}),
    [](const ::testing::TestParamInfo<ImageHolder>& info) { return std::string(info.param.name); });

} // namespace
