/*
 * Compiles GLSL to SPIR-V without a Vulkan device and checks the words produced, the report
 * printed on failure, and the mapping from Vulkan stage bits to glslang stages. The fixture keeps
 * glslang initialised for the whole suite, and its compile helper returns the words while leaving
 * the printed text in a member for the test to inspect. The failure tests take one shader for each
 * step that can fail: preprocess, parse and link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KstGlslCompiler.h"
#include "TestShaders.h"

namespace {

class GlslCompile : public ::testing::Test {
protected:
    // kstInitFramework does this for the game; these tests compile without a device.
    static void SetUpTestSuite() { glslang_initialize_process(); }
    // Balances the initialisation once per suite, not once per test, so no test may finalise
    // glslang itself.
    static void TearDownTestSuite() { glslang_finalize_process(); }

    // Returns the words and puts what was printed into output. Unlike stdoutOf, it does not print
    // the captured text again.
    std::vector<uint32_t> compile(const std::string& glsl, const std::string& name, glslang_stage_t stage)
    {
        testing::internal::CaptureStdout();
        std::vector<uint32_t> spirv = kst::compileGlslToSpirv(glsl, name, stage);
        output = testing::internal::GetCapturedStdout();
        return spirv;
    }

    // Holds the text of the latest compile call only; each call replaces it, so check it before
    // compiling again.
    std::string output;
};

TEST_F(GlslCompile, GoodShadersBecomeSpirv13Silently)
{
    const std::vector<uint32_t> vertex = compile(coveringTriangleVertexGlsl(), "vertex", GLSLANG_STAGE_VERTEX);
    // A SPIR-V module starts with a header of five words, so more than five means that
    // instructions follow. Being an ASSERT, it also stops the test before the indexing below when
    // the compile gave nothing.
    ASSERT_GT(vertex.size(), 5u);
    EXPECT_EQ(0x07230203u, vertex[0]) << "SPIR-V magic number";
    // The version word carries the major number in bits 16 to 23 and the minor in bits 8 to 15, so
    // 0x00010300 reads as 1 and 3.
    EXPECT_EQ(0x00010300u, vertex[1]) << "SPIR-V version 1.3";
    EXPECT_EQ("", output);

    const std::vector<uint32_t> fragment =
        compile(solidColorFragmentGlsl(1, 0, 0), "fragment", GLSLANG_STAGE_FRAGMENT);
    ASSERT_GT(fragment.size(), 5u);
    EXPECT_EQ(0x00010300u, fragment[1]);
    EXPECT_EQ("", output);
}

// One shader that fails at a known step. The step is used twice, as the word after "Failed to" in
// the report and as the test's name suffix, so it must stay a plain word that GoogleTest accepts
// in a name.
struct FailingStep {
    const char* glsl;
    const char* step;
    const char* whatTheLogSays;
};

class GlslCompileFailure : public GlslCompile, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(GlslCompileFailure, PrintsTheReportAndGivesNoWords)
{
    const FailingStep failing = GetParam();
    // The file name is only a label for the report, since the text is handed over directly; no
    // such file is needed.
    EXPECT_TRUE(compile(failing.glsl, "shaders/broken.frag", GLSLANG_STAGE_FRAGMENT).empty());

    // For the parse case this gives "Failed to parse shader[shaders/broken.frag]", preceded by an
    // empty line. Finding it at position 0 means nothing was printed earlier.
    const std::string opening = std::string("\nERROR:   Failed to ") + failing.step +
                                " shader[shaders/broken.frag] of kind[GLSLANG_STAGE_FRAGMENT]\n         Log[";
    EXPECT_EQ(0u, output.find(opening)) << output;
    EXPECT_NE(std::string::npos, output.find("]\n         Debug-Log[")) << output;
    EXPECT_NE(std::string::npos, output.find(failing.whatTheLogSays)) << output;
    // The last two characters must be the closing bracket and a single newline, so a log's own
    // trailing line end may not show up before the bracket.
    EXPECT_EQ(']', output[output.size() - 2]) << "one line end after the last log";
    EXPECT_EQ('\n', output.back());
}

INSTANTIATE_TEST_SUITE_P(EachStep, GlslCompileFailure,
                         ::testing::Values(FailingStep{unterminatedIfGlsl, "preprocess", "#endif"},
                                           FailingStep{syntaxErrorGlsl, "parse", "syntax error"},
                                           // The shader's own logs are empty after a failed link.
                                           FailingStep{noEntryPointGlsl, "link",
                                                       "\n         Program-Log[ERROR: Linking fragment stage: "
                                                       "Missing entry point"}),
                         [](const ::testing::TestParamInfo<FailingStep>& info) { return info.param.step; });

// Besides the single-stage bits, the table pins the fallback: VK_SHADER_STAGE_ALL_GRAPHICS, which
// is a mask of several stages, and 0, which is none, both give the vertex stage.
TEST(GlslStages, EachVulkanStageBitMapsToTheGlslangStageOfItsKind)
{
    const std::pair<VkShaderStageFlagBits, glslang_stage_t> table[] = {
        {VK_SHADER_STAGE_VERTEX_BIT, GLSLANG_STAGE_VERTEX},
        {VK_SHADER_STAGE_TESSELLATION_CONTROL_BIT, GLSLANG_STAGE_TESSCONTROL},
        {VK_SHADER_STAGE_TESSELLATION_EVALUATION_BIT, GLSLANG_STAGE_TESSEVALUATION},
        {VK_SHADER_STAGE_GEOMETRY_BIT, GLSLANG_STAGE_GEOMETRY},
        {VK_SHADER_STAGE_FRAGMENT_BIT, GLSLANG_STAGE_FRAGMENT},
        {VK_SHADER_STAGE_COMPUTE_BIT, GLSLANG_STAGE_COMPUTE},
        {VK_SHADER_STAGE_RAYGEN_BIT_KHR, GLSLANG_STAGE_RAYGEN_NV},
        {VK_SHADER_STAGE_INTERSECTION_BIT_KHR, GLSLANG_STAGE_INTERSECT_NV},
        {VK_SHADER_STAGE_ANY_HIT_BIT_KHR, GLSLANG_STAGE_ANYHIT_NV},
        {VK_SHADER_STAGE_CLOSEST_HIT_BIT_KHR, GLSLANG_STAGE_CLOSESTHIT_NV},
        {VK_SHADER_STAGE_MISS_BIT_KHR, GLSLANG_STAGE_MISS_NV},
        {VK_SHADER_STAGE_CALLABLE_BIT_KHR, GLSLANG_STAGE_CALLABLE_NV},
        {VK_SHADER_STAGE_TASK_BIT_EXT, GLSLANG_STAGE_TASK_NV},
        {VK_SHADER_STAGE_MESH_BIT_EXT, GLSLANG_STAGE_MESH_NV},
        {VK_SHADER_STAGE_ALL_GRAPHICS, GLSLANG_STAGE_VERTEX},
        {static_cast<VkShaderStageFlagBits>(0), GLSLANG_STAGE_VERTEX},
    };
    // std::hex stays set only on this assertion's message stream, so other numbers in the test
    // output keep their base.
    for (const auto& [bit, stage] : table)
        EXPECT_EQ(stage, kst::glslangStageFor(bit)) << "stage bit 0x" << std::hex << bit;
}

} // namespace
