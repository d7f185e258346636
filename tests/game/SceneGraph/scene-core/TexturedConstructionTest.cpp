// The common construction of a textured scene object on lavapipe, with real meshes and DDS textures of the
// game: its sets and textures, both passes of a frame drawing it, materials with and without a texture, and a
// mesh that does not load.
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "OneTimeCommands.h"
#include "SceneFrame.h"
#include "SceneTestFixture.h"
#include "TempTree.h"
#include "TexelProbe.h"
#include "binding_probe_frag.h"

namespace {

using TexturedObject = DrawnByMaterials<SceneObject>;

const char* const rockNormalMap = "assets/textures/rocks_Normal.dds";

// Adds a scratch folder for generated meshes and a rock recipe to the scene fixture. The options
// are handed on so that a derived fixture can change the bring-up.
class TexturedConstruction : public SceneTest {
protected:
    explicit TexturedConstruction(const VulkanTestOptions& options = {}) : SceneTest(options) {}

    // recipeFor builds the error text from the mesh path. The fixed text replaces it here, so a
    // test that changes meshPath afterwards can tell that the recipe's own text is raised.
    TexturedObjectRecipe rockRecipe() const
    {
        TexturedObjectRecipe recipe = recipeFor("assets/meshes/rocks.obj", rockNormalMap);
        recipe.meshError = "Failed to load rock.obj";
        return recipe;
    }

    TempTree scratch;
};

// Drops the handles, which differ from run to run, and leaves the material indices for comparison
// with a literal set.
std::set<int> keysOf(const std::map<int, VkDescriptorSet>& sets)
{
    std::set<int> keys;
    for (const auto& [key, set] : sets)
        keys.insert(key);
    return keys;
}

} // namespace

TEST_F(TexturedConstruction, ARockIsDrawnIntoTheShadowMapAndTheFrame)
{
    const auto rock = buildObject<TexturedObject>(rockRecipe());
    // The sets are keyed by material index, and the rock's only textured material is number 0. The
    // object's single descriptorSet stays null because the sets live in this map.
    ASSERT_EQ(keysOf(rock->materialDescriptorSets), (std::set<int>{0}));
    EXPECT_EQ(rock->descriptorSet, VkDescriptorSet(VK_NULL_HANDLE));
    EXPECT_EQ(rock->geometryBuffers.numberOfIndices, rock->indexList.size());
    EXPECT_GT(rock->indexList.size(), 0u);
    EXPECT_EQ(rock->ownedImageViews.size(), 2u) << "the material's colour texture and the normal map";
    // rocks.mtl: Ka 0.2, Kd 0.8, Ks 0.2, Ns 16.
    EXPECT_FLOAT_EQ(rock->uniforms.ambientFactor, 0.2f);
    EXPECT_FLOAT_EQ(rock->uniforms.diffuseFactor, 0.8f);
    EXPECT_FLOAT_EQ(rock->uniforms.specularFactor, 0.2f);
    EXPECT_FLOAT_EQ(rock->uniforms.shininess, 16.0f);

    const auto root = std::make_shared<SceneNode>();
    root->addChild(rock);
    const FrameTime start{};
    // The world matrices have to be current before the frame, since the camera pass copies them
    // into the uniform buffers.
    root->update(&start);
    SceneView view = viewOf(vulkan(), {0.0f, 2.0f, 7.0f}, {0.0f, 0.4f, 0.0f}, {1.0f, 3.0f, 6.0f});
    const RgbPicture frame = drawOneFrame(window(), vulkan(), sceneFrameSteps(*root, view, shadowMap(), pipelines()),
                                          scratch.root().string());

    const uint8_t* clearColor = frame.rgb.data(); // a corner the rock does not reach
    // Offset of the middle pixel at three bytes per pixel: for 800 x 600 it is (300 * 800 + 400) *
    // 3 = 721200.
    const auto centre = frame.rgb.begin() + (size_t(frame.height / 2) * frame.width + frame.width / 2) * 3;
    // Wrapped as a 1 x 1 picture so that the same counting function serves for one pixel: 1 means
    // it differs from the clear colour, 0 that it does not.
    const RgbPicture centrePixel{1, 1, {centre, centre + 3}};
    EXPECT_EQ(pixelsDifferingFrom(centrePixel, clearColor), 1u) << "the rock is in the middle of the frame";
    // A twentieth of the frame, which is 24000 pixels at 800 x 600.
    EXPECT_GT(pixelsDifferingFrom(frame, clearColor), size_t(frame.width) * frame.height / 20)
        << "the rock covers a good part of the frame";

    // The rock's own set as a shader sees it: the shadow pass left the rock's depth at the light's centre and the
    // clear depth near its corner; bindings 1 and 2 hold opaque textures.
    TexelProbe probe(vulkan(), shared().descriptorSetLayout, SPIRV_CODE(binding_probe_frag), 6);
    // Has to come after drawOneFrame, because the shadow map sampled through this set holds what
    // that frame's shadow pass left in it.
    const std::vector<glm::vec4> seen = probe.run(rock->materialDescriptorSets.at(0));
    EXPECT_LT(seen[4].r, 1.0f);
    EXPECT_EQ(seen[5].r, 1.0f);
    EXPECT_EQ(seen[1].a, 1.0f);
    EXPECT_EQ(seen[2].a, 1.0f);
}

// Three materials, two of them with a diffuse texture, in two orders.
struct MaterialLayout {
    const char* name;
    // Whether material i gets a map_Kd line in the generated mtl file.
    bool textured[3];
    // Indices of the textured materials, which are the keys expected in materialDescriptorSets.
    std::set<int> expectedKeys;
};

// GoogleTest finds this overload by argument lookup and prints the layout's name in its messages
// instead of the raw bytes.
void PrintTo(const MaterialLayout& layout, std::ostream* out) { *out << layout.name; }

class ThreeMaterials : public TexturedConstruction, public ::testing::WithParamInterface<MaterialLayout> {
protected:
    // Without a depth attachment every fragment of every draw passes, so an occlusion query counts the draws.
    ThreeMaterials() : TexturedConstruction(withoutDepthAttachment()) {}

    // Static because it runs while the base class's constructor argument is evaluated, before
    // there is an object to call it on.
    static VulkanTestOptions withoutDepthAttachment()
    {
        VulkanTestOptions options;
        options.depthTest = false;
        return options;
    }

    // A 2 x 2 quad facing +z; material i has Ka 0.1 i + 0.1, Kd 0.1 i + 0.2, Ks 0.1 i + 0.3 and Ns i + 4.
    std::string writeMesh(const MaterialLayout& layout)
    {
        const char* textures[3] = {"rocks_Normal.dds", "4_tree.dds", "5_tree.dds"};
        std::string mtl;
        for (int i = 0; i < 3; ++i) {
            // For i = 2 this gives Ka 0.3, Kd 0.4, Ks 0.5 and Ns 6. Green and blue are 0, so a
            // factor averaged over the channels would come out at a third of the expected value.
            mtl += "newmtl material" + std::to_string(i) + "\n";
            mtl += "Ka " + std::to_string(0.1 * i + 0.1) + " 0 0\nKd " + std::to_string(0.1 * i + 0.2) +
                   " 0 0\nKs " + std::to_string(0.1 * i + 0.3) + " 0 0\nNs " + std::to_string(i + 4) + "\n";
            if (layout.textured[i])
                mtl += std::string("map_Kd ") + textures[i] + "\n";
        }
        scratch.write("meshes/quad.mtl", mtl);
        // The face uses material0 alone. The other two are only declared in the mtl file, yet they
        // still count as materials of the object and get sets if textured.
        return scratch
            .write("meshes/quad.obj", "mtllib quad.mtl\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
                                      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\nusemtl material0\n"
                                      "f 1/1/1 2/2/1 3/3/1 4/4/1\n")
            .string();
    }
};

TEST_P(ThreeMaterials, GiveOneSetPerTexturedMaterialAndTheLastMaterialsFactors)
{
    const MaterialLayout layout = GetParam();
    const auto quad = buildObject<TexturedObject>(recipeFor(writeMesh(layout), rockNormalMap));
    EXPECT_EQ(quad->materials.size(), 3u);
    EXPECT_EQ(keysOf(quad->materialDescriptorSets), layout.expectedKeys);
    // Two textured materials with a colour view and a normal map view each: 2 * 2 = 4.
    EXPECT_EQ(quad->ownedImageViews.size(), 4u) << "the normal map is loaded again for each set";
    // The factors are those of material 2 in both layouts, so the last material sets them even
    // when it has no texture and no set of its own.
    EXPECT_FLOAT_EQ(quad->uniforms.ambientFactor, 0.3f);
    EXPECT_FLOAT_EQ(quad->uniforms.diffuseFactor, 0.4f);
    EXPECT_FLOAT_EQ(quad->uniforms.specularFactor, 0.5f);
    EXPECT_FLOAT_EQ(quad->uniforms.shininess, 6.0f);

    // The samples of one draw of the whole quad, and of the object's own draw in the same frame.
    VkQueryPoolCreateInfo queryInfo{};
    queryInfo.sType = VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO;
    queryInfo.queryType = VK_QUERY_TYPE_OCCLUSION;
    queryInfo.queryCount = 2;
    VkQueryPool queries = VK_NULL_HANDLE;
    ASSERT_EQ(vkCreateQueryPool(device(), &queryInfo, nullptr, &queries), VK_SUCCESS);
    // Queries must be reset before their first use, and Vulkan allows the reset only outside a
    // render pass, so it gets its own command buffer ahead of the frame.
    runOneTimeCommands(device(), vulkan().queue, shared().commandPool,
                       [&](VkCommandBuffer commandBuffer) { vkCmdResetQueryPool(commandBuffer, queries, 0, 2); });

    const auto root = std::make_shared<SceneNode>();
    root->addChild(quad);
    SceneView view = viewOf(vulkan(), {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f});
    PlayFrameSteps steps = sceneFrameSteps(*root, view, shadowMap(), pipelines());
    // Replaces the main pass only. The prepareDraws step from sceneFrameSteps still runs the
    // uniform passes and the shadow pass.
    steps.recordDraws = [&](VkCommandBuffer commandBuffer) {
        vkCmdBeginQuery(commandBuffer, queries, 0, 0);
        // Query 0 is the yardstick: the whole quad drawn once with the first textured material's
        // set.
        quad->drawGeometry(pipelines().normalPipeline, quad->geometryBuffers,
                           quad->materialDescriptorSets.begin()->second, 1);
        vkCmdEndQuery(commandBuffer, queries, 0);
        vkCmdBeginQuery(commandBuffer, queries, 1, 0);
        // Query 1 goes through the root as in play, so it counts whatever the quad's own render
        // draws.
        root->render(commandBuffer, pipelines().hudPipeline, pipelines().specularPipeline,
                     pipelines().normalPipeline, pipelines().normalHeightPipeline, &view.time);
        vkCmdEndQuery(commandBuffer, queries, 1);
    };
    // The device is idle on return, so both queries have ended and the pool can be destroyed after
    // the results are read.
    drawOneFrame(window(), vulkan(), steps, scratch.root().string());

    uint64_t samples[2] = {0, 0};
    ASSERT_EQ(vkGetQueryPoolResults(device(), queries, 0, 2, sizeof(samples), samples, sizeof(uint64_t),
                                    VK_QUERY_RESULT_64_BIT | VK_QUERY_RESULT_WAIT_BIT),
              VK_SUCCESS);
    vkDestroyQueryPool(device(), queries, nullptr);
    EXPECT_GT(samples[0], 0u);
    // With n samples for one draw, the two textured materials give 2n. A draw for the plain
    // material as well would give 3n.
    EXPECT_EQ(samples[1], 2 * samples[0]) << "the whole mesh once per textured material";
}

// The first layout leaves a gap, so its keys {0, 2} show that sets are filed under the material's
// index and not under a running count. The name also becomes the test's suffix, so it may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ThreeMaterials,
    ::testing::Values(MaterialLayout{"PlainInTheMiddle", {true, false, true}, {0, 2}},
                      MaterialLayout{"PlainLast", {true, true, false}, {0, 1}}),
    [](const ::testing::TestParamInfo<MaterialLayout>& info) { return std::string(info.param.name); });

TEST_F(TexturedConstruction, AMeshThatDoesNotLoadRaisesTheRecipesTextAndTheHalfBuiltObjectGoesSafely)
{
    TexturedObjectRecipe recipe = rockRecipe();
    recipe.meshPath = "assets/meshes/no-such-rock.obj";
    // newObject and the construction are called separately, unlike in buildObject, so that the
    // test still holds the object after the construction throws.
    auto rock = newObject<TexturedObject>();
    ::testing::internal::CaptureStderr();
    try {
        // Lives inside the try block, so the capture ends during unwinding, before the handler
        // runs.
        CapturedStdout captured;
        buildTexturedObject(*rock, recipe, uploadArgs(), shadowMap());
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to load rock.obj");
    }
    // Reading the text also ends the stderr capture started above.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("File does not exist: "), std::string::npos);
    EXPECT_NE(rock->uniformBuffer, VkBuffer(VK_NULL_HANDLE)) << "made before anything could fail";
    EXPECT_TRUE(rock->materialDescriptorSets.empty());
    EXPECT_TRUE(rock->ownedImageViews.empty());
    EXPECT_EQ(rock->geometryBuffers.positionsBuffer, VkBuffer(VK_NULL_HANDLE));

    CapturedStdout release;
    // Drops the only reference, so the destructor runs here, while stdout is captured.
    rock.reset();
    EXPECT_EQ(release.text(), "") << "the uniform buffer is released as the framework knows it";
}
