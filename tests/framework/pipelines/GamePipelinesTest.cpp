/*
 * Takes the game's four pipelines through creation, a reload asked for by F5, and destruction, in
 * a single test. The handles from creation are used to the end: after the reload they resolve to
 * rebuilt pipelines, and destroying them must leave the framework without records.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "FrameworkContext.h"
#include "GameLogic/Run/GamePipelines.h"
#include "KeyEvents.h"
#include "KstPipelineInternal.h"
#include "KstPipelineState.h"

namespace {

class GamePipelinesTest : public FrameworkTest {};

TEST_F(GamePipelinesTest, TheFourAreBuiltFromTheShaderFilesAndReloadOnF5)
{
    GamePipelines pipelines;
    const std::string output = stdoutOf([&] { pipelines = createGamePipelines(); });

    // Eight lines are expected, the vertex file before the fragment file of each name: hud.vert,
    // hud.frag, normal.vert and so on. regex_match has to consume the whole output, so an extra
    // line, such as a compile error, fails the test.
    std::string expectedLoads;
    for (const char* name : {"hud", "normal", "normal_height", "specular"})
        for (const char* kind : {".vert", ".frag"})
            expectedLoads += "LOG:     Loading shader file from path\\[/[^\\]]*/assets/shaders_vk/" + std::string(name) +
                             kind + "\\]\\.\\.\\. \\(in KstPipelineShaders\\.cpp at line #[0-9]+\\)\n";
    EXPECT_TRUE(std::regex_match(output, std::regex(expectedLoads))) << output;

    const VkPipeline all[] = {pipelines.hudPipeline, pipelines.normalPipeline, pipelines.normalHeightPipeline,
                              pipelines.specularPipeline};
    // A set drops duplicates, so a size of four means that no two members share a handle.
    EXPECT_EQ(4u, std::set<VkPipeline>(std::begin(all), std::end(all)).size());
    for (VkPipeline pipeline : all)
        EXPECT_NE(VK_NULL_HANDLE, kstGetLayoutForPipeline(pipeline));

    enableGamePipelineHotReload(framework().window());
    // The key event only leaves a request; the rebuild happens in kstHandlePendingHotReload below,
    // where its output can be captured.
    sendKey(framework().window(), GLFW_KEY_F5, GLFW_RELEASE);
    const std::string reload = stdoutOf(kstHandlePendingHotReload);
    EXPECT_EQ(0u, reload.find("LOG:     About to hot-reload 4 known graphics pipelines... (in ")) << reload;
    EXPECT_EQ(std::string::npos, reload.find("ERROR")) << reload;
    for (VkPipeline pipeline : all)
        EXPECT_NE(pipeline, kst::resolveCurrentPipeline(pipeline));

    vkDeviceWaitIdle(framework().vulkan().device);
    destroyGamePipelines(pipelines);
    // Only the handles from creation were passed on, so empty records show that the rebuilds went
    // with them.
    EXPECT_TRUE(kst::pipelineState().pipelineRecords.empty());
}

} // namespace
