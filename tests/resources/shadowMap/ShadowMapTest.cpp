// The shadow map's objects, one shadow pass recorded with them, and the depth it leaves for the main pass.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "ExpectFatal.h"
#include "IntendedLeak.h"
#include "ResourceTestFixture.h"
#include "ShadowPass.h"
#include "TempTree.h"
#include "TexelProbe.h"
#include "binding_probe_frag.h"
#include "shadow_outside_layout_vert.h"
#include "texel_probe_frag.h"
#include "descriptorSetHandling/DescriptorSets.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"

namespace {

class ShadowMapObjects : public ResourceTest {};

TEST_F(ShadowMapObjects, ComeWithTheWorldSetUpAndTheirFenceSignalled)
{
    ShadowLightAndUploads support(vulkan(), shared());
    const ShadowMap& shadowMap = support.shadowMap;
    EXPECT_EQ(shadowMap.width, 800);
    EXPECT_EQ(shadowMap.height, 600);
    EXPECT_FLOAT_EQ(shadowMap.nearPlane, 0.001f);
    EXPECT_FLOAT_EQ(shadowMap.farPlane, 20.0f);
    EXPECT_EQ(shadowMap.descriptorBinding, 4);
    EXPECT_EQ(shadowMap.queueFamilyIndex, vulkan().queueFamilyIndex);
    for (const auto handle : {uint64_t(shadowMap.depthImage), uint64_t(shadowMap.depthImageMemory),
                              uint64_t(shadowMap.depthImageView), uint64_t(shadowMap.sampler),
                              uint64_t(shadowMap.renderPass), uint64_t(shadowMap.framebuffer),
                              uint64_t(shadowMap.commandPool), uint64_t(shadowMap.pipeline),
                              uint64_t(shadowMap.pipelineLayout), uint64_t(shadowMap.fence)})
        EXPECT_NE(handle, 0u);
    EXPECT_NE(shadowMap.commandBuffer, VK_NULL_HANDLE);
    EXPECT_EQ(vkGetFenceStatus(device(), shadowMap.fence), VK_SUCCESS);
    EXPECT_FLOAT_EQ(support.spotLight.fieldOfView, 60.0f);
    EXPECT_EQ(support.uploadContext.commandPool, shared().commandPool);
    destroyShadowMap(shadowMap);
}

TEST_F(ShadowMapObjects, OneShadowPassLeavesDepthThatTheMainPassSamplesAtBindingFour)
{
    ShadowLightAndUploads support(vulkan(), shared());
    ShadowMap& shadowMap = support.shadowMap;
    VkBuffer uniformBuffer = createIdentityUniformBuffer();
    GeometryBuffers triangle = createAndUploadIntoGpuMemory(shadowCasterTriangle());
    VkDescriptorSet shadowSet = setWithEveryBinding(uniformBuffer);
    runShadowPassWithOneDraw(shadowMap, shadowSet, triangle);
    runShadowPassWithOneDraw(shadowMap, shadowSet, triangle); // the second frame waits on the first frame's fence
    EXPECT_EQ(vkGetFenceStatus(device(), shadowMap.fence), VK_SUCCESS);

    // The main pass reads the map in the layout the render pass leaves it in (here at every image binding).
    VkDescriptorSet mainSet = allocateDescriptorSet(device(), shared().descriptorPool, shared().descriptorSetLayout);
    writeUniformBufferDescriptor(device(), mainSet, uniformBuffer);
    writeImageAtBindings(device(), mainSet, shadowMap.depthImageView, shadowMap.sampler, colorTextureBinding,
                         shadowMapBinding, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
    TexelProbe probe(vulkan(), shared().descriptorSetLayout, SPIRV_CODE(binding_probe_frag), 6);
    const std::vector<glm::vec4> pixels = probe.run(mainSet);
    EXPECT_NEAR(pixels[4].r, 0.5f, 1e-6f) << "the triangle's depth at the map's centre";
    EXPECT_EQ(pixels[5].r, 1.0f) << "the clear depth outside the triangle";

    destroyGeometryBuffers(triangle);
    kstDestroyHostCoherentBufferAndItsBackingMemory(uniformBuffer);
    destroyShadowMap(shadowMap);
}

// The map reads "assets/shaders_vk/vertShadow.spv" from the working directory; each case runs in a folder that
// holds its own version of the file (or something else in its place). Nothing may reach the driver, hang, or
// end the run without a message that names the file.
const std::string shadowShader = "assets/shaders_vk/vertShadow.spv";

std::string bytesOf(const uint32_t* words, size_t byteSize)
{
    return std::string(reinterpret_cast<const char*>(words), byteSize);
}

std::string committedShader()
{
    std::ifstream file(shadowShader, std::ios::binary); // the repository's, before the case leaves its folder
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The file's first half: whole words, but the module ends inside its instructions.
std::string truncatedToWholeWords()
{
    const std::string whole = committedShader();
    return whole.substr(0, whole.size() / 8 * 4);
}

// A valid header followed by words of a fixed pseudo-random sequence.
std::string randomWordsAfterTheHeader()
{
    std::string bytes = committedShader().substr(0, 5 * 4);
    std::minstd_rand random(20);
    for (int word = 0; word < 64; ++word) {
        const uint32_t value = static_cast<uint32_t>(random());
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return bytes;
}

// The committed shader with its entry point renamed from "main" (its first "main") to "mian".
std::string entryPointNotNamedMain()
{
    std::string bytes = committedShader();
    const size_t name = bytes.find(std::string("main\0", 5));
    if (name != std::string::npos)
        bytes.replace(name, 4, "mian");
    return bytes;
}

enum class Placed { File, Nothing, Folder, Fifo };

struct ShaderFileCase {
    const char* name;
    Placed placed;
    std::function<std::string()> content; // for Placed::File
    std::string message;                  // what the construction raises, as a regular expression
};

void PrintTo(const ShaderFileCase& shaderFile, std::ostream* out) { *out << shaderFile.name; }

const std::string failedToOpen = "\nERROR: Failed to open file assets/shaders_vk/vertShadow\\.spv";
const std::string notWholeWords =
    "\nERROR: The SPIR-V file assets/shaders_vk/vertShadow\\.spv is empty or not a whole number of 32-bit words";
const std::string invalidSpirv =
    "\nERROR: The SPIR-V file assets/shaders_vk/vertShadow\\.spv is not valid SPIR-V for Vulkan 1\\.1: [^\n]+";

const ShaderFileCase shaderFileCases[] = {
    {"Missing", Placed::Nothing, {}, failedToOpen},
    {"Folder", Placed::Folder, {}, failedToOpen},
    {"Fifo", Placed::Fifo, {}, failedToOpen},
    {"Empty", Placed::File, [] { return std::string(); }, notWholeWords},
    {"NotWholeWords", Placed::File, [] { return std::string("\x03\x02\x23\x07\x00\x00", 6); }, notWholeWords},
    {"NoMagicNumber", Placed::File, [] { return std::string("#version 450\n\n\n\n"); },
     "\nERROR: The file assets/shaders_vk/vertShadow\\.spv does not start with the SPIR-V magic number"},
    {"TruncatedToWholeWords", Placed::File, truncatedToWholeWords, invalidSpirv},
    {"RandomWordsAfterTheHeader", Placed::File, randomWordsAfterTheHeader, invalidSpirv},
    {"AnotherStage", Placed::File, [] { return bytesOf(texel_probe_frag, sizeof texel_probe_frag); },
     "\nERROR: The SPIR-V file assets/shaders_vk/vertShadow\\.spv holds no vertex shader with the entry point "
     "\"main\" \\(it holds a fragment shader named \"main\"\\)\\."},
    {"EntryPointNotNamedMain", Placed::File, entryPointNotNamedMain,
     "\nERROR: The SPIR-V file assets/shaders_vk/vertShadow\\.spv holds no vertex shader with the entry point "
     "\"main\" \\(it holds a vertex shader named \"mian\"\\)\\."},
    {"BindingOutsideTheSharedLayout", Placed::File,
     [] { return bytesOf(shadow_outside_layout_vert, sizeof shadow_outside_layout_vert); },
     "\nERROR: The shader\\[assets/shaders_vk/vertShadow\\.spv\\] reads binding 7, which the pipeline's layout "
     "does not have \\(its bindings: 0, 1, 2, 3, 4\\)\\."},
};

void placeShaderFile(const TempTree& tree, const ShaderFileCase& shaderFile)
{
    const std::filesystem::path target = tree.root() / shadowShader;
    switch (shaderFile.placed) {
    case Placed::File: tree.write(shadowShader, shaderFile.content()); break;
    case Placed::Nothing: break;
    case Placed::Folder: std::filesystem::create_directories(target); break;
    case Placed::Fifo:
        std::filesystem::create_directories(target.parent_path());
        if (mkfifo(target.c_str(), 0600) != 0)
            throw std::logic_error("no FIFO at " + target.string());
        break;
    }
}

class ShadowShaderFile : public testing::TestWithParam<ShaderFileCase> {};

// The parent judges what the child raised.
TEST_P(ShadowShaderFile, IsRefusedWithARuntimeErrorNamingIt)
{
    const ShaderFileCase& shaderFile = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(reportFatalInChild([&] {
                    // Never released: the failed construction leaves objects behind, and the child ends without
                    // destroying the device.
                    VulkanBringUp& vulkan = childVulkan().vulkan();
                    SharedRenderObjects shared = createSharedRenderObjects(vulkan);
                    const TempTree& tree = intendedLeak<TempTree>();
                    placeShaderFile(tree, shaderFile);
                    std::filesystem::current_path(tree.root());
                    ShadowMap shadowMap(vulkan.physicalDevice, vulkan.device, vulkan.queueFamilyIndex, vulkan.queue,
                                        shared.descriptorSetLayout);
                }),
                testing::ExitedWithCode(1), "raised\\[" + shaderFile.message + "\\]\n$");
}

INSTANTIATE_TEST_SUITE_P(ShadowMap, ShadowShaderFile, testing::ValuesIn(shaderFileCases),
                         [](const testing::TestParamInfo<ShaderFileCase>& info) { return info.param.name; });

} // namespace
