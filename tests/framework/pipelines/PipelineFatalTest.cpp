#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "ExpectFatal.h"
#include "FrameworkContext.h"
#include "IntendedLeak.h"
#include "RegexQuote.h"
#include "TestShaders.h"

#include <sys/stat.h>

namespace {

// The fatal path ends GLFW, so each case runs in a child process that starts Vulkan itself and reports what
// was printed and raised. Like the game after a fatal error, the child tears nothing down.
FrameworkContext& startFramework()
{
    return intendedLeak<FrameworkContext>();
}

const std::string goodVertex = coveringTriangleVertexGlsl();
const std::string goodFragment = solidColorFragmentGlsl(1, 0, 0);
const std::string tail = " \\(in [A-Za-z]+\\.cpp at line #[0-9]+\\)\n";
const std::string failedPipeline = "Failed to create graphics pipeline\\. Check console output if there were any "
                                   "problems with shader compilation!";

// The same path in the parent and in the re-run child.
std::filesystem::path fixedScratchFolder()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brindlewick-pipeline-fatal";
    std::filesystem::create_directories(folder);
    return folder;
}

class PipelineFatalDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PipelineFatalDeathTest, GlslThatDoesNotCompileEndsTheCreation)
{
    EXPECT_EXIT(reportFatalInChild([] {
                    startFramework();
                    kstCreateGraphicsPipeline(bareConfig(syntaxErrorGlsl, goodFragment.c_str()), true);
                }),
                testing::ExitedWithCode(1),
                "\nERROR:   Failed to parse shader\\[vertex shader from memory\\] of kind\\[GLSLANG_STAGE_VERTEX\\]\n"
                "         Log\\[[^]]*syntax error[^]]*\\]\n         Debug-Log\\[[^]]*\\]\n"
                "ERROR:   " + failedPipeline + " \\(in KstPipelineCreate\\.cpp at line #[0-9]+\\)\n"
                "raised\\[" + failedPipeline + "\\]\n$");
}

TEST_F(PipelineFatalDeathTest, ABrokenVertexFileIsReportedByPathAndTheFragmentFileIsNotRead)
{
    const std::string vertexPath = (fixedScratchFolder() / "broken.vert").string();
    const std::string fragmentPath = (fixedScratchFolder() / "good.frag").string();
    writeTextFile(vertexPath, syntaxErrorGlsl);
    writeTextFile(fragmentPath, goodFragment);
    EXPECT_EXIT(reportFatalInChild([&] {
                    startFramework();
                    kstCreateGraphicsPipeline(bareConfig(vertexPath.c_str(), fragmentPath.c_str()), false);
                }),
                testing::ExitedWithCode(1),
                "LOG:     Loading shader file from path\\[" + vertexPath + "\\]\\.\\.\\." + tail +
                    "\nERROR:   Failed to parse shader\\[" + vertexPath + "\\] of kind\\[GLSLANG_STAGE_VERTEX\\]\n"
                    "         Log\\[[^]]*\\]\n         Debug-Log\\[[^]]*\\]\n"
                    "ERROR:   " + failedPipeline + tail + "raised");
    std::filesystem::remove_all(fixedScratchFolder());
}

struct FatalCase {
    const char* name;
    std::function<void()> call;
    std::string message; // as a regular expression
};

class PipelineMisuseDeathTest : public PipelineFatalDeathTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(PipelineMisuseDeathTest, PrintsOneErrorLineAndRaisesTheBareMessage)
{
    EXPECT_EXIT(reportFatalInChild(GetParam().call), testing::ExitedWithCode(1),
                "ERROR:   " + GetParam().message + tail + "raised\\[" + GetParam().message + "\\]\n$");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PipelineMisuseDeathTest,
    ::testing::Values(
        FatalCase{"MissingFileAtCreation",
                  [] {
                      startFramework();
                      kstCreateGraphicsPipeline(bareConfig("/nonexistent/brindlewick.vert", "/nonexistent/x.frag"),
                                                false);
                  },
                  "Unable to load file\\[/nonexistent/brindlewick\\.vert\\]\\."},
        FatalCase{"FifoAtCreation",
                  [] {
                      startFramework();
                      const std::filesystem::path fifo = fixedScratchFolder() / "vertex.fifo";
                      std::filesystem::remove(fifo);
                      if (mkfifo(fifo.c_str(), 0600) != 0)
                          throw std::logic_error("no FIFO at " + fifo.string());
                      kstCreateGraphicsPipeline(bareConfig(fifo.c_str(), "/nonexistent/x.frag"), false);
                  },
                  "Unable to load file\\[" + regexQuoted((fixedScratchFolder() / "vertex.fifo").string()) + "\\]\\."},
        FatalCase{"CreationBeforeTheFrameworkStarted",
                  [] { kstCreateGraphicsPipeline(bareConfig(goodVertex.c_str(), goodFragment.c_str()), true); },
                  "Framework not initialized\\. Ensure to invoke kstInitFramework beforehand!"},
        FatalCase{"NullVertexShader",
                  [] {
                      startFramework();
                      kstCreateGraphicsPipeline(bareConfig(nullptr, goodFragment.c_str()), true);
                  },
                  "Invalid KstGraphicsPipelineConfig::vertexShaderPath passed to kstCreateGraphicsPipeline\\(\\.\\.\\.\\)"},
        FatalCase{"NullFragmentShaderFile",
                  [] {
                      startFramework();
                      kstCreateGraphicsPipeline(bareConfig("/nonexistent/brindlewick.vert", nullptr), false);
                  },
                  "Invalid KstGraphicsPipelineConfig::fragmentShaderPath passed to kstCreateGraphicsPipeline\\(\\.\\.\\.\\)"},
        FatalCase{"DestructionAfterTheFrameworkEnded",
                  [] {
                      startFramework().tearDown();
                      kstDestroyGraphicsPipeline(VK_NULL_HANDLE);
                  },
                  "Framework not initialized\\. Ensure to not invoke kstDestroyFramework beforehand!"}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return info.param.name; });

} // namespace
