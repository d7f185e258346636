/*
 * Checks how pipelines are rebuilt while the handle the caller holds stays the same. A reload is
 * started either by a key release followed by kstHandlePendingHotReload or directly by
 * kstHotReloadPipelines; the tests then compare what the first handle resolves to, what was
 * logged, and the colour it draws. Each shader fills the frame with one colour, so one pixel tells
 * which build is in use. Sources come both from files, which are read again at a reload, and from
 * memory, whose text is kept from creation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <utility>

#include <sys/stat.h>

#include "FrameworkContext.h"
#include "KeyEvents.h"
#include "KstPipelineInternal.h"
#include "TempTree.h"
#include "TestShaders.h"

namespace {

// The first group captures the pipeline count, which reportedPipelineCount reads; keep it first if
// the pattern grows.
const std::string reloadLine = "LOG:     About to hot-reload ([0-9]+) known graphics pipelines\\.\\.\\. "
                               "\\(in KstPipelineHotReload\\.cpp at line #[0-9]+\\)\n";

// Gives -1 when no reload line was printed, so a missing reload cannot be mistaken for one over 0
// pipelines.
int reportedPipelineCount(const std::string& output)
{
    std::smatch match;
    return std::regex_search(output, match, std::regex(reloadLine)) ? std::stoi(match[1]) : -1;
}

class HotReload : public FrameworkTest {
protected:
    // Draws one frame with the handle as the caller holds it, not the resolved one, so the colour
    // also shows that binding follows the rebuild. The swapchain must cover (400, 400), or
    // pixelOfPpm throws.
    Rgb centre(VkPipeline pipeline) { return drawFrameAndReadPixel(framework(), {pipeline}, 400, 400, scratch.root()); }

    const TempTree scratch;
};

TEST_F(HotReload, OnlyReleasingTheKeyWithExactlyItsModsAsksForOneReloadAfterThePoll)
{
    const std::string vertex = coveringTriangleVertexGlsl();
    const std::string fragment = solidColorFragmentGlsl(0, 0, 1);
    const VkPipeline pipeline = kstCreateGraphicsPipeline(bareConfig(vertex.c_str(), fragment.c_str()), true);
    GLFWwindow* const window = framework().window();
    // The event list is static and outlives a test, so events from an earlier one are dropped
    // before the comparison at the end.
    GameKeyCallback::received().clear();
    // The game's callback has to be installed before hot reloading is enabled, since the
    // framework's callback takes its place on the window and forwards to the one it found.
    glfwSetKeyCallback(window, GameKeyCallback::callback);
    kstEnablePipelineHotReloading(window, GLFW_KEY_F5, 0);
    kstEnablePipelineHotReloading(window, GLFW_KEY_F5, 0); // must not make the callback forward to itself

    // Each event misses the trigger, F5 released without modifiers, in exactly one respect: a
    // press, a repeat, an extra Shift, or another key.
    const KeyEvent ignored[] = {
        {window, GLFW_KEY_F5, 0, GLFW_PRESS, 0},
        {window, GLFW_KEY_F5, 0, GLFW_REPEAT, 0},
        {window, GLFW_KEY_F5, 0, GLFW_RELEASE, GLFW_MOD_SHIFT},
        {window, GLFW_KEY_F6, 0, GLFW_RELEASE, 0},
    };
    for (const KeyEvent& event : ignored) {
        sendKey(window, event.key, event.action, event.mods);
        // A reload prints at least its opening line, so empty output means that none took place.
        EXPECT_EQ("", stdoutOf(kstHandlePendingHotReload)) << "key " << event.key << " action " << event.action;
    }

    sendKey(window, GLFW_KEY_F5, GLFW_RELEASE);
    EXPECT_EQ(pipeline, kst::resolveCurrentPipeline(pipeline)) << "the key callback itself only asks";
    const std::string output = stdoutOf(kstHandlePendingHotReload);
    EXPECT_TRUE(std::regex_match(output, std::regex(reloadLine))) << output;
    EXPECT_EQ(1, reportedPipelineCount(output));
    EXPECT_NE(pipeline, kst::resolveCurrentPipeline(pipeline));
    // Handling a request also clears it, so without a further release the second call does
    // nothing.
    EXPECT_EQ("", stdoutOf(kstHandlePendingHotReload)) << "one release, one reload";

    // Four ignored events and the final release make five. Comparing the whole list catches lost,
    // reordered and doubled events, the last of which a callback registered twice could cause.
    std::vector<KeyEvent> expected(std::begin(ignored), std::end(ignored));
    expected.push_back({window, GLFW_KEY_F5, 0, GLFW_RELEASE, 0});
    EXPECT_EQ(expected, GameKeyCallback::received()) << "the game's callback sees every event, the reload key too";
    destroyPipelinesWhenIdle({pipeline});
}

TEST_F(HotReload, AnEditedFileTakesEffectAndABrokenOneKeepsWhatStands)
{
    const std::filesystem::path vertexPath = scratch.write("covering.vert", coveringTriangleVertexGlsl());
    const std::filesystem::path fragmentPath = scratch.write("colour.frag", solidColorFragmentGlsl(1, 0, 0));
    const VkPipeline pipeline =
        kstCreateGraphicsPipeline(bareConfig(vertexPath.c_str(), fragmentPath.c_str()), false);
    // Kept to show that the layout changes with a rebuild: a caller that stored it must ask
    // kstGetLayoutForPipeline again after a reload.
    const VkPipelineLayout firstLayout = kstGetLayoutForPipeline(pipeline);
    EXPECT_EQ((Rgb{255, 0, 0}), centre(pipeline));

    writeTextFile(fragmentPath, solidColorFragmentGlsl(0, 1, 0));
    kstHotReloadPipelines();
    const VkPipeline green = kst::resolveCurrentPipeline(pipeline);
    // The checks below compare against this rebuild, so the test stops here if the reload changed
    // nothing.
    ASSERT_NE(pipeline, green);
    EXPECT_EQ(kst::findPipelineLayout(green), kstGetLayoutForPipeline(pipeline)) << "the layout of the rebuild";
    EXPECT_NE(firstLayout, kstGetLayoutForPipeline(pipeline));
    EXPECT_EQ((Rgb{0, 255, 0}), centre(pipeline)) << "binding the first handle binds the rebuild";

    writeTextFile(fragmentPath, syntaxErrorGlsl);
    const std::string output = stdoutOf(kstHotReloadPipelines);
    EXPECT_EQ(1, reportedPipelineCount(output));
    EXPECT_NE(std::string::npos, output.find("\nERROR:   Failed to parse shader[" + fragmentPath.string() +
                                             "] of kind[GLSLANG_STAGE_FRAGMENT]"))
        << output;
    // The failed rebuild must leave the latest good one in place, which is green, rather than fall
    // back to the red pipeline from creation.
    EXPECT_EQ(green, kst::resolveCurrentPipeline(pipeline));
    EXPECT_EQ((Rgb{0, 255, 0}), centre(pipeline));

    // A failed reload must not drop the pipeline from later ones: once the file compiles again,
    // the next reload picks it up and the frame turns blue.
    writeTextFile(fragmentPath, solidColorFragmentGlsl(0, 0, 1));
    kstHotReloadPipelines();
    EXPECT_NE(green, kst::resolveCurrentPipeline(pipeline));
    EXPECT_EQ((Rgb{0, 0, 255}), centre(pipeline));
    destroyPipelinesWhenIdle({pipeline});
}

TEST_F(HotReload, AFileThatCannotBeReadFailsOnlyItsOwnRebuild)
{
    const std::filesystem::path vertexPath = scratch.write("covering.vert", coveringTriangleVertexGlsl());
    const std::filesystem::path fragmentPath = scratch.write("red.frag", solidColorFragmentGlsl(1, 0, 0));
    const VkPipeline fromFiles = kstCreateGraphicsPipeline(bareConfig(vertexPath.c_str(), fragmentPath.c_str()), false);
    const std::string vertex = coveringTriangleVertexGlsl();
    const std::string fragment = solidColorFragmentGlsl(0, 1, 0);
    // A second pipeline that needs no files; its rebuild must succeed in each round in which the
    // first one's fails.
    const VkPipeline other = kstCreateGraphicsPipeline(bareConfig(vertex.c_str(), fragment.c_str()), true);

    // What took the file's place; a FIFO must not block the reload.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"removed", [&] { std::filesystem::remove(vertexPath); }},
        {"a folder", [&] { std::filesystem::create_directory(vertexPath); }},
        {"a FIFO", [&] { ASSERT_EQ(0, mkfifo(vertexPath.c_str(), 0600)); }},
    };
    for (const auto& [damage, apply] : damages) {
        SCOPED_TRACE(damage);
        // Clears what the previous round left, be it a folder or a FIFO. A path that does not
        // exist is no error for remove_all, nor for the remove in the first case.
        std::filesystem::remove_all(vertexPath);
        apply();
        // The other pipeline gets a new build in each round, so the comparison needs the handle
        // from just before this reload, not the one from creation.
        const VkPipeline otherBefore = kst::resolveCurrentPipeline(other);
        const std::string output = stdoutOf(kstHotReloadPipelines);
        // The count covers the pipelines that are attempted, so it is 2 although only one rebuild
        // succeeds.
        EXPECT_EQ(2, reportedPipelineCount(output));
        const std::regex unreadable("ERROR:   Unable to load file\\[" + vertexPath.string() +
                                    "\\]\\. \\(in KstPipelineShaders\\.cpp at line #[0-9]+\\)\n");
        EXPECT_TRUE(std::regex_search(output, unreadable)) << output;
        // No rebuild has succeeded for this pipeline so far, so its first handle still stands for
        // itself.
        EXPECT_EQ(fromFiles, kst::resolveCurrentPipeline(fromFiles));
        EXPECT_NE(otherBefore, kst::resolveCurrentPipeline(other));
        EXPECT_EQ((Rgb{255, 0, 0}), centre(fromFiles));
    }

    // The last round leaves a FIFO, which must go first: opening it for writing would wait for a
    // reader instead of creating a file.
    std::filesystem::remove_all(vertexPath);
    writeTextFile(vertexPath, coveringTriangleVertexGlsl());
    kstHotReloadPipelines();
    EXPECT_NE(fromFiles, kst::resolveCurrentPipeline(fromFiles));
    destroyPipelinesWhenIdle({fromFiles, other});
}

TEST_F(HotReload, RebuildsUseTheTextsTakenAtCreation)
{
    std::string vertex = coveringTriangleVertexGlsl();
    std::string fragment = solidColorFragmentGlsl(1, 0, 0);
    const VkPipeline pipeline = kstCreateGraphicsPipeline(bareConfig(vertex.c_str(), fragment.c_str()), true);
    // Overwrites the characters in place with the same length, so the strings keep their buffers.
    // Had the framework kept only the pointers, the reload would compile question marks and print
    // an error.
    vertex.replace(0, vertex.size(), std::string(vertex.size(), '?'));
    fragment.replace(0, fragment.size(), std::string(fragment.size(), '?'));

    const std::string output = stdoutOf(kstHotReloadPipelines);
    EXPECT_EQ(std::string::npos, output.find("ERROR")) << output;
    EXPECT_NE(pipeline, kst::resolveCurrentPipeline(pipeline));
    EXPECT_EQ((Rgb{255, 0, 0}), centre(pipeline));
    destroyPipelinesWhenIdle({pipeline});
}

TEST_F(HotReload, DestroyingAReloadedHandleDestroysItsRebuildAndLaterReloadsSkipIt)
{
    const std::string vertex = coveringTriangleVertexGlsl();
    const std::string fragment = solidColorFragmentGlsl(1, 0, 0);
    const VkPipeline destroyed = kstCreateGraphicsPipeline(bareConfig(vertex.c_str(), fragment.c_str()), true);
    const VkPipeline kept = kstCreateGraphicsPipeline(bareConfig(vertex.c_str(), fragment.c_str()), true);
    kstHotReloadPipelines();
    // Makes sure a rebuild exists, as otherwise the destruction below would not exercise the
    // mapping from old to new handle.
    ASSERT_NE(destroyed, kst::resolveCurrentPipeline(destroyed));

    destroyPipelinesWhenIdle({destroyed});
    EXPECT_EQ(destroyed, kst::resolveCurrentPipeline(destroyed)) << "no mapping is left for it";
    const VkPipeline keptBefore = kst::resolveCurrentPipeline(kept);
    // Two pipelines were created, so a count of 1 shows that the destroyed one has left the
    // records.
    EXPECT_EQ(1, reportedPipelineCount(stdoutOf(kstHotReloadPipelines)));
    EXPECT_NE(keptBefore, kst::resolveCurrentPipeline(kept));
    destroyPipelinesWhenIdle({kept});
}

} // namespace
