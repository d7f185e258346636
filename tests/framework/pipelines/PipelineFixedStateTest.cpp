/*
 * Draws covering triangles through pipelines made from in-memory GLSL and reads single pixels back
 * to learn which fixed-function state each pipeline carries. Each test creates its pipelines,
 * passes them to a frame in draw order, compares the pixel and then hands the pipelines over for
 * destruction. The suite runs twice, with the bool parameter deciding whether the framework is set
 * up with a depth attachment.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrameworkContext.h"
#include "TempTree.h"
#include "TestShaders.h"

namespace {

constexpr int width = 640;
constexpr int height = 480;

class PipelineFixedState : public FrameworkTest, public ::testing::WithParamInterface<bool> {
protected:
    PipelineFixedState() : FrameworkTest({width, height, GetParam()}) {}

    VkPipeline create(const std::string& vertex, const std::string& fragment, bool alphaBlending = false)
    {
        KstGraphicsPipelineConfig config = bareConfig(vertex.c_str(), fragment.c_str());
        config.enableAlphaBlending = alphaBlending;
        // The true says the two strings are GLSL text; with false they would be taken as file
        // paths.
        return kstCreateGraphicsPipeline(config, true);
    }

    Rgb centre(const std::vector<VkPipeline>& pipelines)
    {
        return drawFrameAndReadPixel(framework(), pipelines, width / 2, height / 2, scratch.root());
    }

    const TempTree scratch;
};

TEST_P(PipelineFixedState, BlendingMixesWithTheImageOnlyWhenEnabled)
{
    const std::string halfRed = solidColorFragmentGlsl(1, 0, 0, 0.5f);
    const VkPipeline opaque = create(coveringTriangleVertexGlsl(), halfRed, false);
    const VkPipeline blended = create(coveringTriangleVertexGlsl(), halfRed, true);

    // A frame without pipelines gives the bare background, so the bounds below need no fixed clear
    // colour.
    const Rgb background = centre({});
    EXPECT_EQ((Rgb{255, 0, 0}), centre({opaque})) << "without blending the alpha value is ignored";
    const Rgb mixed = centre({blended});
    EXPECT_GT(mixed.red, background.red);
    EXPECT_LT(mixed.red, 255);
    EXPECT_LT(mixed.green, background.green) << "half of the background's green stays";
    EXPECT_GT(mixed.green, 0);

    destroyPipelinesWhenIdle({opaque, blended});
}

TEST_P(PipelineFixedState, ViewportAndScissorCoverTheSwapchainExtent)
{
    const VkPipeline red = create(coveringTriangleVertexGlsl(), solidColorFragmentGlsl(1, 0, 0));
    EXPECT_EQ((Rgb{255, 0, 0}), drawFrameAndReadPixel(framework(), {red}, 0, 0, scratch.root()));
    // Pixel (639, 479) is the last one inside 640 by 480, so a viewport or scissor one pixel short
    // shows here.
    EXPECT_EQ((Rgb{255, 0, 0}), drawFrameAndReadPixel(framework(), {red}, width - 1, height - 1, scratch.root()));
    destroyPipelinesWhenIdle({red});
}

// A near green triangle, then a far red one over it: only a depth test keeps the green.
TEST_P(PipelineFixedState, DepthTestIsOnExactlyWhenTheRenderPassHasDepth)
{
    const VkPipeline nearGreen = create(coveringTriangleVertexGlsl(0.2f), solidColorFragmentGlsl(0, 1, 0));
    const VkPipeline farRed = create(coveringTriangleVertexGlsl(0.8f), solidColorFragmentGlsl(1, 0, 0));
    const bool withDepth = GetParam();
    // Without depth the draw order decides, so the red drawn last wins although it lies at 0.8
    // behind 0.2.
    EXPECT_EQ(withDepth ? (Rgb{0, 255, 0}) : (Rgb{255, 0, 0}), centre({nearGreen, farRed}));
    destroyPipelinesWhenIdle({nearGreen, farRed});
}

INSTANTIATE_TEST_SUITE_P(DepthAttachment, PipelineFixedState, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithDepth" : "WithoutDepth";
                         });

} // namespace
