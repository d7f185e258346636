// Sets of the shared layout written by the game's writers and read by a draw, binding by binding.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "ImageView/DdsTexture.h"
#include "ResourceTestFixture.h"
#include "ShadowPass.h"
#include "SolidLevelDds.h"
#include "TempTree.h"
#include "TexelProbe.h"
#include "binding_probe_frag.h"
#include "descriptorSetHandling/DescriptorSets.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"

namespace {

// The fourth stands in at binding 3 where a writer must leave it alone.
const glm::u8vec4 textureColors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

// Prepares what a descriptor set can point to: four textures of one colour each, a uniform buffer
// with identity matrices and a shadow map that already holds depth. A test then only fills a set
// with the writer it examines, draws with it through TexelProbe and compares the texels, where
// texel n shows binding n up to 4.
class DescriptorSets : public ResourceTest {
protected:
    void SetUp() override
    {
        // Comes first, since device(), vulkan() and shared() are used by everything below.
        ResourceTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            // textures_[i] has the colour textureColors[i], so a sampled colour tells which
            // texture sits at a binding.
            const std::vector<uint8_t> bytes = solidColorDds(8, 8, textureColors[i]);
            const std::string path =
                tree_.write("texture" + std::to_string(i) + ".dds", std::string(bytes.begin(), bytes.end())).string();
            textures_[i] = loadDdsTexture(device(), vulkan().queue, shared().commandPool, path, false, nullptr);
        }
        support_ = std::make_unique<ShadowLightAndUploads>(vulkan(), shared());
        uniformBuffer_ = createIdentityUniformBuffer();
        triangle_ = createAndUploadIntoGpuMemory(shadowCasterTriangle());
        // Has to run before a test samples the map: the pass fills the depth image and leaves it
        // in the read-only layout that setWithShadowMap names. It needs the buffer and the
        // triangle created just above.
        runShadowPassWithOneDraw(shadowMap(), setWithEveryBinding(uniformBuffer_), triangle_);
    }

    void TearDown() override
    {
        // Nothing may be destroyed while the GPU still uses it.
        vkDeviceWaitIdle(device());
        destroyGeometryBuffers(triangle_);
        kstDestroyHostCoherentBufferAndItsBackingMemory(uniformBuffer_);
        destroyShadowMap(shadowMap());
        for (DdsTexture& texture : textures_) {
            // Only the view and the image are released here; the samplers used with these textures
            // belong to shared().
            vkDestroyImageView(device(), texture.view, nullptr);
            kstDestroyImageAndItsBackingMemory(texture.image);
        }
        // Comes last, because the calls above still need the device.
        ResourceTest::TearDown();
    }

    ShadowMap& shadowMap() { return support_->shadowMap; }

    // Allocates a set, lets writeTextures fill the bindings under test and then adds the shadow
    // map at its own binding. The set must be complete before the draw, so the callback has to
    // cover the uniform buffer and all three texture bindings.
    VkDescriptorSet setWithShadowMap(const std::function<void(VkDescriptorSet)>& writeTextures)
    {
        VkDescriptorSet set = allocateDescriptorSet(device(), shared().descriptorPool, shared().descriptorSetLayout);
        writeTextures(set);
        writeImageDescriptor(device(), set, shadowMap().depthImageView, shadowMap().sampler,
                             shadowMap().descriptorBinding, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
        return set;
    }

    // The colours differ by a full 0 to 1 step in at least one channel, so the tolerance of 0.02
    // cannot confuse two textures.
    void expectTexture(const glm::vec4& sampled, int texture)
    {
        const glm::vec4 expected = sampledSrgb(textureColors[texture]);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(sampled[channel], expected[channel], 0.02f) << "texture " << texture;
    }

    void expectUniformAndShadowMap(const std::vector<glm::vec4>& pixels)
    {
        // The uniform buffer holds identity matrices, so the first column reads (1, 0, 0, 0).
        EXPECT_EQ(pixels[0], glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)) << "first column of the light-space matrix";
        // Texel 4 lies within the shadow caster at depth 0.5, texel 5 outside it, where the clear
        // depth of 1.0 remains.
        EXPECT_NEAR(pixels[4].r, 0.5f, 1e-6f);
        EXPECT_EQ(pixels[5].r, 1.0f);
    }

    TempTree tree_;
    DdsTexture textures_[4];
    // A pointer because the object needs the device, which exists only once the base class is set
    // up.
    std::unique_ptr<ShadowLightAndUploads> support_;
    VkBuffer uniformBuffer_ = VK_NULL_HANDLE;
    GeometryBuffers triangle_;
};

TEST_F(DescriptorSets, TheThreeTextureWriterFillsBindingsZeroToThree)
{
    // Three different colours go in, so two swapped bindings would show: red is expected at 1,
    // green at 2 and blue at 3.
    VkDescriptorSet set = setWithShadowMap([&](VkDescriptorSet target) {
        writeDescriptorSetWithThreeTextures(device(), target, uniformBuffer_, textures_[0].view, shared().colorSampler,
                                            textures_[1].view, shared().normalSampler, textures_[2].view,
                                            shared().metallicSampler);
    });
    TexelProbe probe(vulkan(), shared().descriptorSetLayout, SPIRV_CODE(binding_probe_frag), 6);
    const std::vector<glm::vec4> pixels = probe.run(set);
    expectUniformAndShadowMap(pixels);
    for (int texture = 0; texture < 3; ++texture)
        expectTexture(pixels[1 + texture], texture);
}

TEST_F(DescriptorSets, TheTwoTextureWriterFillsBindingsZeroToTwoAndLeavesThreeAlone)
{
    VkDescriptorSet set = setWithShadowMap([&](VkDescriptorSet target) {
        // Written before the writer under test, so that a write of its own to binding 3 would
        // replace the yellow and be noticed.
        writeImageDescriptor(device(), target, textures_[3].view, shared().colorSampler, normalOrHeightMapBinding,
                             VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        // Textures 2 and 0 instead of 0 and 1, so blue is expected at binding 1 and red at binding
        // 2.
        writeDescriptorSetWithTwoTextures(device(), target, uniformBuffer_, textures_[2].view, shared().colorSampler,
                                          textures_[0].view, shared().normalSampler);
    });
    TexelProbe probe(vulkan(), shared().descriptorSetLayout, SPIRV_CODE(binding_probe_frag), 6);
    const std::vector<glm::vec4> pixels = probe.run(set);
    expectUniformAndShadowMap(pixels);
    expectTexture(pixels[1], 2);
    expectTexture(pixels[2], 0);
    expectTexture(pixels[3], 3);
}

// The HUD's and the screens' sets: their one image at every image binding, and only there.
TEST_F(DescriptorSets, OneImageFillsTheBindingsOfItsRange)
{
    VkDescriptorSet set = setWithShadowMap([&](VkDescriptorSet target) {
        writeUniformBufferDescriptor(device(), target, uniformBuffer_);
        // The last binding is included: the range runs from 1 to 3, and all three must read green.
        writeImageAtBindings(device(), target, textures_[1].view, shared().colorSampler, colorTextureBinding,
                             normalOrHeightMapBinding, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    });
    TexelProbe probe(vulkan(), shared().descriptorSetLayout, SPIRV_CODE(binding_probe_frag), 6);
    const std::vector<glm::vec4> pixels = probe.run(set);
    expectUniformAndShadowMap(pixels);
    for (int binding = 1; binding <= 3; ++binding)
        expectTexture(pixels[binding], 1);
}

TEST_F(DescriptorSets, ASuccessfulAllocationPrintsItsCheckLine)
{
    // Has to exist before the allocation, whose check line is the output under test.
    CapturedStdout out;
    EXPECT_NE(allocateDescriptorSet(device(), shared().descriptorPool, shared().descriptorSetLayout), VK_NULL_HANDLE);
    // The expected text stops before the line number, so the test survives edits that move the
    // call.
    EXPECT_EQ(out.text().rfind("CHECK:   Vulkan operation returned status code: VK_SUCCESS (in "
                               "descriptorSetHandling/DescriptorSets.cpp at line #",
                               0),
              0u)
        << out.text();
}

} // namespace
