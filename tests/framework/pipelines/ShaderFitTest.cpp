// Shader pairs that compile but do not fit their pipeline: a descriptor outside the layout or of another type or
// stage, push constants, a fragment input the vertex stage does not write. None may reach the driver: at start
// the run ends with the problem and the fatal line, after F5 the pipeline that stands stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ExpectFatal.h"
#include "FrameworkContext.h"
#include "IntendedLeak.h"
#include "KstPipelineInternal.h"
#include "RegexQuote.h"
#include "TempTree.h"
#include "TestShaders.h"

namespace {

// Binding 0 a uniform block for both stages, binding 1 a combined image sampler for the fragment stage.
KstGraphicsPipelineConfig configWithTwoBindings(const char* vertex, const char* fragment)
{
    KstGraphicsPipelineConfig config = bareConfig(vertex, fragment);
    // The bindings are deliberately narrow: one descriptor each, set 0 only, no push constants,
    // and binding 1 closed to the vertex stage. The expected problem texts quote these facts, so a
    // change here changes them too.
    config.descriptorSetLayoutBindings = {
        {0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
        {1, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    };
    return config;
}

// The covering triangle, writing its corner as a vec2 at location 0; reads whatever the declarations give it.
std::string vertexGlsl(const std::string& declarations = "", const std::string& depthFrom = "0.5")
{
    // Vertex indices 0, 1 and 2 give the corners (0, 0), (2, 0) and (0, 2), which become the
    // positions (-1, -1), (3, -1) and (-1, 3), a triangle larger than the viewport. depthFrom is
    // pasted in as an expression, so a case can make the vertex stage really read a descriptor by
    // using it for the depth.
    return "#version 450\n" + declarations +
           "\nlayout(location = 0) out vec2 corner;\n"
           "void main()\n{\n"
           "    corner = vec2((gl_VertexIndex << 1) & 2, gl_VertexIndex & 2);\n"
           "    gl_Position = vec4(corner * 2.0 - 1.0, " + depthFrom + ", 1.0);\n}\n";
}

// Writes the colour the expression gives, with the declarations it needs.
std::string fragmentGlsl(const std::string& declarations, const std::string& color)
{
    return "#version 450\n" + declarations + "\nlayout(location = 0) out vec4 colour;\n"
           "void main()\n{\n    colour = " + color + ";\n}\n";
}

// Matches the vec2 that vertexGlsl writes at location 0, so a case that uses it has no misfit in
// its inputs. These strings are initialised in file order and have to stand above the constants
// built from them.
const std::string readsCorner = "layout(location = 0) in vec2 corner;";
const std::string declaresBothBindings = "layout(set = 0, binding = 0) uniform Tint { vec4 tint; } block;\n"
                                         "layout(set = 0, binding = 1) uniform sampler2D picture;";

// Reads both bindings of the layout and declares, without reading, one it does not have: that one is no concern.
const std::string fittingVertex = vertexGlsl();
// Both bindings feed the colour because a mere declaration does not count as a read, as binding 9
// shows.
const std::string fittingFragment =
    fragmentGlsl(readsCorner + "\n" + declaresBothBindings + "\nlayout(set = 0, binding = 9) uniform sampler2D unused;",
                 "block.tint * texture(picture, corner)");

// One pair with a single misfit and the message it must cause. The same cases serve the start and
// the reload test, which differ in how the shaders are named in the message.
struct MisfitCase {
    const char* name;
    std::string vertex;
    std::string fragment;
    std::string problem; // "{vertex}" and "{fragment}" stand for the names the shaders are reported by
};

// GoogleTest finds this overload by argument-dependent lookup and prints the short name for a
// parameter instead of its raw bytes.
void PrintTo(const MisfitCase& misfit, std::ostream* out) { *out << misfit.name; }

// Each case breaks one rule and keeps the rest fitting, so the expected problem is the only one
// there is to report. For AnotherStage the misfit sits in the vertex shader, while its fragment
// shader reads nothing but the corner.
const MisfitCase misfitCases[] = {
    {"BindingOutsideTheLayout", vertexGlsl(),
     fragmentGlsl(readsCorner + "\nlayout(set = 0, binding = 7) uniform sampler2D extra;", "texture(extra, corner)"),
     "The shader[{fragment}] reads binding 7, which the pipeline's layout does not have (its bindings: 0, 1)."},
    {"AnotherDescriptorSet", vertexGlsl(),
     fragmentGlsl(readsCorner + "\nlayout(set = 1, binding = 0) uniform Tint { vec4 tint; } other;", "other.tint"),
     "The shader[{fragment}] reads descriptor set 1 binding 0, but the pipeline has descriptor set 0 only."},
    {"AnotherDescriptorType", vertexGlsl(),
     fragmentGlsl(readsCorner + "\nlayout(set = 0, binding = 1) uniform Tint { vec4 tint; } wrong;", "wrong.tint"),
     "The shader[{fragment}] reads binding 1 as a uniform buffer, but the pipeline's layout holds a combined image "
     "sampler there."},
    {"AnotherStage",
     vertexGlsl("layout(set = 0, binding = 1) uniform sampler2D picture;",
                "textureLod(picture, vec2(0.5), 0.0).r"),
     fragmentGlsl(readsCorner, "vec4(corner, 0.0, 1.0)"),
     "The shader[{vertex}] reads binding 1 in the vertex stage, but the pipeline's layout gives binding 1 to the "
     "fragment stage only."},
    {"MoreDescriptorsThanTheLayoutHolds", vertexGlsl(),
     fragmentGlsl(readsCorner + "\nlayout(set = 0, binding = 1) uniform sampler2D pictures[2];",
                  "texture(pictures[1], corner)"),
     "The shader[{fragment}] reads 2 descriptors at binding 1, but the pipeline's layout holds 1 there."},
    {"PushConstants", vertexGlsl(),
     fragmentGlsl(readsCorner + "\nlayout(push_constant) uniform Pushed { vec4 tint; } pushed;", "pushed.tint"),
     "The shader[{fragment}] uses push constants, which the pipeline's layout does not have."},
    {"InputNotWritten", vertexGlsl(),
     fragmentGlsl(readsCorner + "\nlayout(location = 1) in vec3 normal;", "vec4(normal, corner.x)"),
     "The fragment shader[{fragment}] reads input location 1 (vec3), which the vertex shader[{vertex}] does not "
     "write."},
    {"InputOfAnotherType", vertexGlsl(),
     fragmentGlsl("layout(location = 0) in vec3 corner;", "vec4(corner, 1.0)"),
     "The fragment shader[{fragment}] reads input location 0 as vec3, but the vertex shader[{vertex}] writes it as "
     "vec2."},
};

std::string problemNaming(const MisfitCase& misfit, const std::string& vertexName, const std::string& fragmentName)
{
    std::string problem = misfit.problem;
    // Fills in both names wherever their placeholders occur; "shader[{vertex}]" becomes
    // "shader[vertex shader from memory]" in the start test. The search begins again at the front
    // after each replacement, so a name that contained its own placeholder would never let the
    // loop end.
    for (const auto& [placeholder, name] : {std::pair{std::string("{vertex}"), vertexName},
                                            std::pair{std::string("{fragment}"), fragmentName}})
        for (size_t at = problem.find(placeholder); at != std::string::npos; at = problem.find(placeholder))
            problem.replace(at, placeholder.size(), name);
    return problem;
}

// The source location that ends a logged line, such as " (in Name.cpp at line #12)". It is a
// regular expression already and must not go through regexQuoted; the line number stays open so
// that edits to the framework do not break the test.
const std::string tail = " \\(in [A-Za-z]+\\.cpp at line #[0-9]+\\)\n";

class ShaderFitAtStartDeathTest : public ::testing::TestWithParam<MisfitCase> {
protected:
    // In this style the child starts the test binary afresh and runs only up to the death test,
    // instead of going on from a fork of a process that may already have threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The fatal path ends GLFW, so the creation runs in a child that starts Vulkan itself and tears nothing down.
TEST_P(ShaderFitAtStartDeathTest, EndsTheRunWithTheProblemThenTheFatalLine)
{
    const MisfitCase& misfit = GetParam();
    // Expected twice, first as the logged fatal line and then inside "raised[...]", which closes
    // the child's output.
    const std::string failedPipeline = "Failed to create graphics pipeline. Check console output if there were any "
                                       "problems with shader compilation!";
    // The pattern may begin anywhere in the child's output, so earlier lines do no harm. From the
    // problem line on the parts follow each other directly and the $ ends them, so a second
    // problem or a further message fails the test. The fixed texts are quoted because they hold
    // brackets, parentheses and dots.
    EXPECT_EXIT(reportFatalInChild([&] {
                    intendedLeak<FrameworkContext>();
                    kstCreateGraphicsPipeline(
                        configWithTwoBindings(misfit.vertex.c_str(), misfit.fragment.c_str()), true);
                }),
                testing::ExitedWithCode(1),
                "ERROR:   " +
                    regexQuoted(problemNaming(misfit, "vertex shader from memory", "fragment shader from memory")) +
                    tail + "ERROR:   " + regexQuoted(failedPipeline) + tail + "raised\\[" +
                    regexQuoted(failedPipeline) + "\\]\n$");
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShaderFitAtStartDeathTest, testing::ValuesIn(misfitCases),
                         [](const testing::TestParamInfo<MisfitCase>& info) { return info.param.name; });

class ShaderFitOnReload : public FrameworkTest, public ::testing::WithParamInterface<MisfitCase> {
protected:
    // GoogleTest builds a new fixture for each case, so every case writes its two shader files
    // through its own tree.
    const TempTree scratch;
};

TEST_P(ShaderFitOnReload, KeepsThePipelineThatStandsAndNamesTheFiles)
{
    const MisfitCase& misfit = GetParam();
    const std::filesystem::path vertexPath = scratch.write("shader.vert", fittingVertex);
    const std::filesystem::path fragmentPath = scratch.write("shader.frag", fittingFragment);
    // Starts from the fitting pair, read from files this time, so that there is a standing
    // pipeline for the reload to keep.
    const VkPipeline pipeline =
        kstCreateGraphicsPipeline(configWithTwoBindings(vertexPath.c_str(), fragmentPath.c_str()), false);

    writeTextFile(vertexPath, misfit.vertex);
    writeTextFile(fragmentPath, misfit.fragment);
    const std::string output = stdoutOf(kstHotReloadPipelines);
    // Shaders read from files are reported by their path. The line is compared only up to " (in ",
    // which leaves the source location open.
    const std::string problemLine =
        "ERROR:   " + problemNaming(misfit, vertexPath.string(), fragmentPath.string()) + " (in ";
    EXPECT_NE(std::string::npos, output.find(problemLine)) << output;
    // The handle from the creation is looked up for the pipeline now in use; getting the same
    // handle back means nothing was swapped.
    EXPECT_EQ(pipeline, kst::resolveCurrentPipeline(pipeline)) << "the pipeline that stood was replaced";

    writeTextFile(vertexPath, fittingVertex);
    writeTextFile(fragmentPath, fittingFragment);
    // The files now hold the very texts the pipeline was first made from. A failed reload must not
    // stop a later one from working.
    EXPECT_EQ(std::string::npos, stdoutOf(kstHotReloadPipelines).find("ERROR")) << "the mended pair does not fit";
    // A successful reload puts a new pipeline in place, while callers go on using the first handle
    // as the key to it, as the destruction below does.
    EXPECT_NE(pipeline, kst::resolveCurrentPipeline(pipeline));
    destroyPipelinesWhenIdle({pipeline});
}

INSTANTIATE_TEST_SUITE_P(Cases, ShaderFitOnReload, testing::ValuesIn(misfitCases),
                         [](const testing::TestParamInfo<MisfitCase>& info) { return info.param.name; });

} // namespace
