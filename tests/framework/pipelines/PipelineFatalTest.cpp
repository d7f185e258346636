/*
 * Checks the errors that end the program: shaders that do not compile, files that cannot be
 * loaded, and calls made with a bad config or outside the framework's lifetime. Each case hands
 * its call to reportFatalInChild inside EXPECT_EXIT, and the parent then requires exit code 1 and
 * matches the child's report against a regular expression. The simple misuses share one
 * parameterised test that expects an error line followed by the raised message; compile failures
 * print more and have tests of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "ExpectFatal.h"
#include "FrameworkContext.h"
#include "IntendedLeak.h"
#include "RegexQuote.h"
#include "ScratchSharedWithChild.h"
#include "TestShaders.h"

#include <sys/stat.h>

namespace {

// The fatal path ends GLFW, so each case runs in a child process that starts Vulkan itself and reports what
// was printed and raised. Like the game after a fatal error, the child tears nothing down.
FrameworkContext& startFramework()
{
    // The context is leaked on purpose, so its destructor, with the check for leftover pipelines
    // and the framework's shutdown, does not run in the child.
    return intendedLeak<FrameworkContext>();
}

// These strings live at namespace scope so that the case lambdas can use them without capturing
// and their c_str() pointers stay valid during the call.
const std::string goodVertex = coveringTriangleVertexGlsl();
const std::string goodFragment = solidColorFragmentGlsl(1, 0, 0);
// Accepts whichever source file and line reported the error, so moving code does not break the
// patterns. Each use must be followed directly by the next output line, as the newline is part of
// it.
const std::string tail = " \\(in [A-Za-z]+\\.cpp at line #[0-9]+\\)\n";
const std::string failedPipeline = "Failed to create graphics pipeline\\. Check console output if there were any "
                                   "problems with shader compilation!";

// What a misuse prints and raises: one error line, and its message without the place.
std::string oneErrorLineAndTheBareMessage(const std::string& message)
{
    // The message appears twice: with the place in the error line, then bare between the brackets.
    // The match is a search, so earlier output is allowed, while the $ lets nothing follow the
    // raised line.
    return "ERROR:   " + message + tail + "raised\\[" + message + "\\]\n$";
}

class PipelineFatalDeathTest : public ::testing::Test {
protected:
    // The threadsafe style starts the test binary anew for the child instead of only forking,
    // since threads that already run in the parent would not exist after a fork.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PipelineFatalDeathTest, GlslThatDoesNotCompileEndsTheCreation)
{
    // The pattern follows the order of the output: the compiler's report with both logs, then the
    // creation's own error line, then the raised message. [^]]* takes everything up to the next
    // closing bracket, line ends included.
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
    // The child runs this test body again from its start, so both processes must arrive at the
    // same folder; otherwise the paths in the parent's pattern would not match those the child
    // prints.
    const ScratchSharedWithChild scratch;
    const std::string vertexPath = (scratch.root() / "broken.vert").string();
    const std::string fragmentPath = (scratch.root() / "good.frag").string();
    // Written by the parent and again by the child on its way to EXPECT_EXIT, with the same
    // content each time.
    writeTextFile(vertexPath, syntaxErrorGlsl);
    writeTextFile(fragmentPath, goodFragment);
    // The pattern goes straight from the vertex file's loading line to its error report and on to
    // the failed creation, leaving no place for a loading line of the fragment file.
    EXPECT_EXIT(reportFatalInChild([&] {
                    startFramework();
                    kstCreateGraphicsPipeline(bareConfig(vertexPath.c_str(), fragmentPath.c_str()), false);
                }),
                testing::ExitedWithCode(1),
                "LOG:     Loading shader file from path\\[" + regexQuoted(vertexPath) + "\\]\\.\\.\\." + tail +
                    "\nERROR:   Failed to parse shader\\[" + regexQuoted(vertexPath) + "\\] of kind\\[GLSLANG_STAGE_VERTEX\\]\n"
                    "         Log\\[[^]]*\\]\n         Debug-Log\\[[^]]*\\]\n"
                    "ERROR:   " + failedPipeline + tail + "raised");
}

TEST_F(PipelineFatalDeathTest, AFifoInPlaceOfAShaderFileIsAFileThatCannotBeLoaded)
{
    const ScratchSharedWithChild scratch;
    const std::filesystem::path fifo = scratch.root() / "vertex.fifo";
    EXPECT_EXIT(reportFatalInChild([&] {
                    startFramework();
                    // Made inside the statement, which only the child executes. In the test body
                    // it would run in both processes, and the second mkfifo would fail because the
                    // path exists.
                    if (mkfifo(fifo.c_str(), 0600) != 0)
                        throw std::logic_error("no FIFO at " + fifo.string());
                    // The fragment path does not exist either, but the expected message names the
                    // FIFO, as the vertex file is loaded first.
                    kstCreateGraphicsPipeline(bareConfig(fifo.c_str(), "/nonexistent/x.frag"), false);
                }),
                testing::ExitedWithCode(1),
                oneErrorLineAndTheBareMessage("Unable to load file\\[" + regexQuoted(fifo.string()) + "\\]\\."));
}

// One misuse: the name becomes the test's suffix, the call runs in the child, and the message is
// placed into a larger pattern, so its dots, brackets and parentheses need escaping.
struct FatalCase {
    const char* name;
    std::function<void()> call;
    std::string message; // as a regular expression
};

class PipelineMisuseDeathTest : public PipelineFatalDeathTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(PipelineMisuseDeathTest, PrintsOneErrorLineAndRaisesTheBareMessage)
{
    EXPECT_EXIT(reportFatalInChild(GetParam().call), testing::ExitedWithCode(1),
                oneErrorLineAndTheBareMessage(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PipelineMisuseDeathTest,
    ::testing::Values(
        FatalCase{"MissingFileAtCreation",
                  [] {
                      // The framework must be running here, or creation would stop at the check
                      // for that, the subject of the next case, before it looks at a file.
                      startFramework();
                      kstCreateGraphicsPipeline(bareConfig("/nonexistent/brindlewick.vert", "/nonexistent/x.frag"),
                                                false);
                  },
                  "Unable to load file\\[/nonexistent/brindlewick\\.vert\\]\\."},
        FatalCase{"CreationBeforeTheFrameworkStarted",
                  [] { kstCreateGraphicsPipeline(bareConfig(goodVertex.c_str(), goodFragment.c_str()), true); },
                  "Framework not initialized\\. Ensure to invoke kstInitFramework beforehand!"},
        FatalCase{"NullVertexShader",
                  [] {
                      // Started for the same reason: the config is what has to be rejected, not
                      // the missing framework.
                      startFramework();
                      kstCreateGraphicsPipeline(bareConfig(nullptr, goodFragment.c_str()), true);
                  },
                  "Invalid KstGraphicsPipelineConfig::vertexShaderPath passed to kstCreateGraphicsPipeline\\(\\.\\.\\.\\)"},
        FatalCase{"NullFragmentShaderFile",
                  [] {
                      // The vertex file does not exist, yet the expected error names the null
                      // fragment path, so both pointers are checked before a file is loaded.
                      startFramework();
                      kstCreateGraphicsPipeline(bareConfig("/nonexistent/brindlewick.vert", nullptr), false);
                  },
                  "Invalid KstGraphicsPipelineConfig::fragmentShaderPath passed to kstCreateGraphicsPipeline\\(\\.\\.\\.\\)"},
        FatalCase{"DestructionAfterTheFrameworkEnded",
                  [] {
                      // Ends the framework explicitly, as the leaked context would not do it by
                      // itself. The null handle shows that the check for a running framework
                      // applies even when there is nothing to destroy.
                      startFramework().tearDown();
                      kstDestroyGraphicsPipeline(VK_NULL_HANDLE);
                  },
                  "Framework not initialized\\. Ensure to not invoke kstDestroyFramework beforehand!"}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return info.param.name; });

} // namespace
