// The shadow map's objects, one shadow pass recorded with them, and the depth it leaves for the main pass.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ExpectFatal.h"
#include "ResourceTestFixture.h"
#include "ShadowPass.h"
#include "TempTree.h"
#include "TexelProbe.h"
#include "binding_probe_frag.h"
#include "descriptorSetHandling/DescriptorSets.h"

namespace {

class ShadowMapObjects : public ResourceTest {};

TEST_F(ShadowMapObjects, ComeWithTheWorldSetUpAndTheirFenceSignalled)
{
    SceneSupportObjects support(vulkan(), shared());
    const ShadowMap& shadowMap = support.shadowMap;
    EXPECT_EQ(shadowMap.width, 800);
    EXPECT_EQ(shadowMap.height, 600);
    EXPECT_FLOAT_EQ(shadowMap.nearPlane, 0.001f);
    EXPECT_FLOAT_EQ(shadowMap.farPlane, 20.0f);
    EXPECT_EQ(shadowMap.descriptorBinding, 4);
    EXPECT_EQ(shadowMap.queueFamilyIndex, vulkan().queueFamilyIndex);
    // The casts bring the different handle types to one type for the list; a null handle becomes
    // 0.
    for (const auto handle : {uint64_t(shadowMap.depthImage), uint64_t(shadowMap.depthImageMemory),
                              uint64_t(shadowMap.depthImageView), uint64_t(shadowMap.sampler),
                              uint64_t(shadowMap.renderPass), uint64_t(shadowMap.framebuffer),
                              uint64_t(shadowMap.commandPool), uint64_t(shadowMap.pipeline),
                              uint64_t(shadowMap.pipelineLayout), uint64_t(shadowMap.fence)})
        EXPECT_NE(handle, 0u);
    EXPECT_NE(shadowMap.commandBuffer, VK_NULL_HANDLE);
    // A fence that starts unsignalled would leave the first pass waiting for a submission that
    // never took place.
    EXPECT_EQ(vkGetFenceStatus(device(), shadowMap.fence), VK_SUCCESS);
    EXPECT_FLOAT_EQ(support.spotLight.fieldOfView, 60.0f);
    EXPECT_EQ(support.uploadContext.commandPool, shared().commandPool);
    // Released here, while the fixture's device still exists.
    destroyShadowMap(shadowMap);
}

TEST_F(ShadowMapObjects, OneShadowPassLeavesDepthThatTheMainPassSamplesAtBindingFour)
{
    SceneSupportObjects support(vulkan(), shared());
    ShadowMap& shadowMap = support.shadowMap;
    VkBuffer uniformBuffer = createIdentityUniformBuffer();
    // The depth checked below comes from this triangle: it covers the map's centre and leaves the
    // other probed spot at the clear value.
    GeometryBuffers triangle = createAndUploadIntoGpuMemory(shadowCasterTriangle());
    VkDescriptorSet shadowSet = setWithEveryBinding(uniformBuffer);
    runShadowPass(shadowMap, shadowSet, triangle);
    runShadowPass(shadowMap, shadowSet, triangle); // the second frame waits on the first frame's fence
    // Signalled again after the second pass, so its work on the GPU is finished before the depth
    // is sampled.
    EXPECT_EQ(vkGetFenceStatus(device(), shadowMap.fence), VK_SUCCESS);

    // The main pass reads the map in the layout the render pass leaves it in (here at every image binding).
    VkDescriptorSet mainSet = allocateDescriptorSet(device(), shared().descriptorPool, shared().descriptorSetLayout);
    writeUniformBufferDescriptor(device(), mainSet, uniformBuffer);
    // With descriptorBinding at 4 this writes bindings 1 to 4, next to the uniform buffer written
    // above.
    for (uint32_t binding = 1; binding <= uint32_t(shadowMap.descriptorBinding); ++binding)
        writeImageDescriptor(device(), mainSet, shadowMap.depthImageView, shadowMap.sampler, binding,
                             VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
    // Six texels: 0 shows the uniform buffer, 1 to 4 the image bindings, and 5 the shadow map
    // again, at a spot outside the triangle.
    TexelProbe probe(vulkan(), shared().descriptorSetLayout, SPIRV_CODE(binding_probe_frag), 6);
    const std::vector<glm::vec4> pixels = probe.run(mainSet);
    // The triangle's depth is interpolated and gets a small tolerance, while the clear value 1.0
    // must come back exactly.
    EXPECT_NEAR(pixels[4].r, 0.5f, 1e-6f) << "the triangle's depth at the map's centre";
    EXPECT_EQ(pixels[5].r, 1.0f) << "the clear depth outside the triangle";

    destroyGeometryBuffers(triangle);
    kstDestroyHostCoherentBufferAndItsBackingMemory(uniformBuffer);
    destroyShadowMap(shadowMap);
}

// The map reads "assets/shaders_vk/vertShadow.spv" from the working directory; each case runs in a folder that
// holds its own version of the file (or none).
struct ShaderFileCase {
    const char* name;
    const char* content; // nullptr: no file
    // Given explicitly because the content may hold zero bytes: the six bytes of NotWholeWords
    // would measure as four by strlen, which is a whole word.
    size_t size;
    const char* message;
};

// Lets GoogleTest print a case by its name instead of dumping the bytes of the struct.
void PrintTo(const ShaderFileCase& shaderFile, std::ostream* out) { *out << shaderFile.name; }

// Each bad file should fail for one reason only. NotWholeWords begins with the correct magic
// number in little-endian order, so only its length of 6 is wrong. NoMagicNumber has 15 characters
// and counts the closing zero as well, which makes 16 bytes or four whole words, so it passes the
// length check and reaches the check of the magic number.
const ShaderFileCase shaderFileCases[] = {
    {"Missing", nullptr, 0, "\nERROR: Failed to open file assets/shaders_vk/vertShadow.spv"},
    {"Empty", "", 0,
     "\nERROR: The SPIR-V file assets/shaders_vk/vertShadow.spv is empty or not a whole number of 32-bit words"},
    {"NotWholeWords", "\x03\x02\x23\x07\x00\x00", 6,
     "\nERROR: The SPIR-V file assets/shaders_vk/vertShadow.spv is empty or not a whole number of 32-bit words"},
    {"NoMagicNumber", "#version 450\n\n\n", 16,
     "\nERROR: The file assets/shaders_vk/vertShadow.spv does not start with the SPIR-V magic number"},
};

// Not derived from ResourceTest: the test body takes its Vulkan objects from childVulkan()
// instead.
class ShadowShaderFile : public testing::TestWithParam<ShaderFileCase> {};

TEST_P(ShadowShaderFile, IsRefusedWithARuntimeError)
{
    const ShaderFileCase& shaderFile = GetParam();
    // The child process also keeps the change of the working directory away from the other tests.
    EXPECT_RUNTIME_ERROR_IN_CHILD(
        {
            // Never released: the failed construction leaves objects behind, and the child ends without
            // destroying the device.
            VulkanBringUp& vulkan = childVulkan().vulkan();
            SharedRenderObjects shared = createSharedRenderObjects(vulkan);
            auto* tree = new TempTree;
            if (shaderFile.content != nullptr)
                tree->write("assets/shaders_vk/vertShadow.spv", std::string(shaderFile.content, shaderFile.size));
            std::filesystem::current_path(tree->root());
            ShadowMap shadowMap(vulkan.physicalDevice, vulkan.device, vulkan.queueFamilyIndex, vulkan.queue,
                                shared.descriptorSetLayout);
        },
        shaderFile.message);
}

// The case name becomes the last part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(ShadowMap, ShadowShaderFile, testing::ValuesIn(shaderFileCases),
                         [](const testing::TestParamInfo<ShaderFileCase>& info) { return info.param.name; });

} // namespace
