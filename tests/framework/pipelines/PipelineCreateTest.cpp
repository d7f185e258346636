/*
 * Creates pipelines from memory and from files and checks the handle, the layout and the printed
 * text, then has stages fail to see where creation stops. The successful cases use the public
 * kstCreateGraphicsPipeline and draw a frame; the failing ones call
 * kst::createGraphicsPipelineInternal, which returns a null handle. In both, the vertex shader is
 * handled before the fragment shader, and the tests depend on that order.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "FrameworkContext.h"
#include "KstPipelineBuild.h"
#include "KstPipelineInternal.h"
#include "TempTree.h"
#include "TestShaders.h"

namespace {

class PipelineCreation : public FrameworkTest {};

TEST_F(PipelineCreation, FromMemoryGivesADrawablePipelineWithItsOwnLayout)
{
    const std::string vertex = coveringTriangleVertexGlsl();
    const std::string fragment = solidColorFragmentGlsl(0, 1, 0);
    VkPipeline pipeline = VK_NULL_HANDLE;
    const std::string output =
        stdoutOf([&] { pipeline = kstCreateGraphicsPipeline(bareConfig(vertex.c_str(), fragment.c_str()), true); });

    ASSERT_NE(VK_NULL_HANDLE, pipeline);
    EXPECT_EQ("", output) << "good sources compile silently";
    EXPECT_EQ(pipeline, kst::resolveCurrentPipeline(pipeline)) << "a pipeline never rebuilt stands for itself";
    EXPECT_NE(VK_NULL_HANDLE, kstGetLayoutForPipeline(pipeline));
    // Creation alone does not show that the pipeline can be used; binding it and drawing lets the
    // validation layer judge it within a real frame.
    drawFrame({pipeline});
    destroyPipelinesWhenIdle({pipeline});
}

TEST_F(PipelineCreation, FromFilesLogsEachFileBeforeCompilingIt)
{
    const TempTree tree;
    const std::string vertexPath = tree.write("shaders/covering.vert", coveringTriangleVertexGlsl()).string();
    const std::string fragmentPath = tree.write("shaders/green.frag", solidColorFragmentGlsl(0, 1, 0)).string();

    VkPipeline pipeline = VK_NULL_HANDLE;
    const std::string output = stdoutOf(
        [&] { pipeline = kstCreateGraphicsPipeline(bareConfig(vertexPath.c_str(), fragmentPath.c_str()), false); });

    // The vertex file's line must come first, and regex_match leaves no room for other output, so
    // both files also have to compile silently.
    const std::regex expected("LOG:     Loading shader file from path\\[" + vertexPath +
                              "\\]\\.\\.\\. \\(in KstPipelineShaders\\.cpp at line #[0-9]+\\)\n"
                              "LOG:     Loading shader file from path\\[" +
                              fragmentPath + "\\]\\.\\.\\. \\(in KstPipelineShaders\\.cpp at line #[0-9]+\\)\n");
    EXPECT_TRUE(std::regex_match(output, expected)) << output;
    drawFrame({pipeline});
    destroyPipelinesWhenIdle({pipeline});
}

// Without the framework's fatal step: a failing stage gives null, and the validation layer at
// vkDestroyDevice would report a shader module that was not destroyed on the way out.
TEST_F(PipelineCreation, AFailingStageGivesNoPipelineAndLeavesNoModule)
{
    // The vertex shader is good and the fragment shader is not, so creation fails when the vertex
    // stage is already done. That is the case in which a module could be left over.
    const std::string vertex = coveringTriangleVertexGlsl();
    std::string output = stdoutOf([&] {
        // UnreadableShaderFile::IsFatal concerns files that cannot be read; a shader that does not
        // compile still comes back as a null handle, so the test process goes on.
        EXPECT_EQ(VK_NULL_HANDLE, kst::createGraphicsPipelineInternal(bareConfig(vertex.c_str(), syntaxErrorGlsl), true,
                                                                      kst::UnreadableShaderFile::IsFatal));
    });
    // Position 0 means that the good vertex shader printed nothing before the fragment shader's
    // report. Sources from memory have no path, so the report names them by their stage.
    EXPECT_EQ(0u, output.find("\nERROR:   Failed to parse shader[fragment shader from memory] of "
                              "kind[GLSLANG_STAGE_FRAGMENT]"))
        << output;

    output = stdoutOf([&] {
        // Both sources are broken, so an attempt at the fragment shader would print a report of
        // its own containing the word looked for below.
        EXPECT_EQ(VK_NULL_HANDLE, kst::createGraphicsPipelineInternal(bareConfig(syntaxErrorGlsl, syntaxErrorGlsl),
                                                                      true, kst::UnreadableShaderFile::IsFatal));
    });
    EXPECT_EQ(0u, output.find("\nERROR:   Failed to parse shader[vertex shader from memory] of "
                              "kind[GLSLANG_STAGE_VERTEX]"))
        << output;
    EXPECT_EQ(std::string::npos, output.find("fragment")) << "the fragment shader is not attempted";
}

// Here the order shows in the log: each file is announced before it is compiled, so a fragment
// file that was opened would leave its path in the output.
TEST_F(PipelineCreation, AVertexFileThatFailsLeavesTheFragmentFileUnread)
{
    const TempTree tree;
    const std::string vertexPath = tree.write("broken.vert", syntaxErrorGlsl).string();
    const std::string fragmentPath = tree.write("green.frag", solidColorFragmentGlsl(0, 1, 0)).string();
    const std::string output = stdoutOf([&] {
        EXPECT_EQ(VK_NULL_HANDLE,
                  kst::createGraphicsPipelineInternal(bareConfig(vertexPath.c_str(), fragmentPath.c_str()), false,
                                                      kst::UnreadableShaderFile::IsFatal));
    });
    // The report is searched for anywhere, not at position 0, because the loading line of the
    // vertex file comes before it.
    EXPECT_NE(std::string::npos,
              output.find("\nERROR:   Failed to parse shader[" + vertexPath + "] of kind[GLSLANG_STAGE_VERTEX]"))
        << output;
    EXPECT_EQ(std::string::npos, output.find(fragmentPath)) << output;
}

} // namespace
