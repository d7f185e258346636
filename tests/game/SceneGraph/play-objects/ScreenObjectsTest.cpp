// The HUD's pizza counter and the start screen: their image sets, their uniform blocks, and what they put on the
// screen compared with the image files they show.
#include <cmath>
#include <limits>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "GameLogic/SceneGraph/HudObject.h"
#include "GameLogic/SceneGraph/StartScreen.h"
#include "PlayObjectFixture.h"

namespace {

// What the swapchain holds for an sRGB texel drawn through the hud shaders: the texel itself on an sRGB swapchain,
// its linear value on a UNORM one.
int presentedValue(int srgbByte, VkFormat swapchainFormat)
{
    if (swapchainFormat == VK_FORMAT_B8G8R8A8_SRGB || swapchainFormat == VK_FORMAT_R8G8B8A8_SRGB)
        return srgbByte;
    const float c = srgbByte / 255.0f;
    const float linear = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    return int(std::lround(linear * 255.0f));
}

// Mean absolute channel difference between the presented pixels and the image sampled where each pixel's texture
// coordinate points (nearest texel), over the pixels for which `coordinateAt` gives one.
template <typename CoordinateAt>
double meanDifference(const RgbPicture& presented, const RgbPicture& image, VkFormat format, CoordinateAt coordinateAt)
{
    double sum = 0.0;
    size_t count = 0;
    for (uint32_t y = 0; y < presented.height; ++y)
        for (uint32_t x = 0; x < presented.width; ++x) {
            glm::vec2 uv;
            if (!coordinateAt(x, y, uv))
                continue;
            const uint32_t u = std::min(image.width - 1, uint32_t(uv.x * image.width));
            const uint32_t v = std::min(image.height - 1, uint32_t(uv.y * image.height));
            const glm::ivec3 expected = pixelAt(image, u, v);
            const glm::ivec3 actual = pixelAt(presented, x, y);
            for (int channel = 0; channel < 3; ++channel)
                sum += std::abs(actual[channel] - presentedValue(expected[channel], format));
            count += 3;
        }
    return count ? sum / double(count) : std::numeric_limits<double>::infinity();
}

std::string counterImage(int pizzas)
{
    return "assets/textures/" + std::to_string(pizzas) + "pizza.jpg";
}

std::string screenImage(int index)
{
    return "assets/textures/screen" + std::to_string(index) + ".png";
}

class ScreenObjects : public PlayObjectTest {
protected:
    void TearDown() override
    {
        // As the entry point does at shut-down: the device idle, the textures released before the objects.
        vkDeviceWaitIdle(device());
        for (const std::shared_ptr<ScreenImageObject>& object : imageObjects_)
            object->destroyTextures();
        imageObjects_.clear();
        PlayObjectTest::TearDown();
    }

    std::shared_ptr<HudObject> hud()
    {
        const std::shared_ptr<HudObject> made = makeHud();
        imageObjects_.push_back(made);
        return made;
    }
    std::shared_ptr<StartScreen> startScreen()
    {
        const std::shared_ptr<StartScreen> made = makeStartScreen();
        imageObjects_.push_back(made);
        return made;
    }

    VkFormat format() { return vulkan().surfaceFormat.format; }

private:
    std::vector<std::shared_ptr<ScreenImageObject>> imageObjects_;
};

void expectImageSets(const ScreenImageObject& object, size_t images, VkDevice device)
{
    ASSERT_EQ(object.textures.size(), images);
    ASSERT_EQ(object.descriptorSets.size(), images);
    for (const Texture& texture : object.textures) {
        EXPECT_EQ(texture.device, device);
        EXPECT_NE(texture.image, VK_NULL_HANDLE);
        EXPECT_NE(texture.view, VK_NULL_HANDLE);
        EXPECT_NE(texture.sampler, VK_NULL_HANDLE);
    }
    for (size_t i = 0; i < images; ++i)
        for (size_t j = i + 1; j < images; ++j)
            EXPECT_NE(object.descriptorSets[i], object.descriptorSets[j]);
}

TEST_F(ScreenObjects, HudShowsTheCounterImagesOnADiscAtTheTopRightAndNothingInTheShadowMap)
{
    const std::shared_ptr<HudObject> counter = hud();
    expectImageSets(*counter, 5, device());
    EXPECT_EQ(counter->descriptorSet, counter->descriptorSets[4]); // five pizzas to deliver at the start
    EXPECT_EQ(counter->geometryBuffers.numberOfIndices, 180u);
    EXPECT_TRUE(counter->geometryData.positions.empty());

    // Pixels of the disc (centre (0.75, -0.9), radius 0.2 in clip space, 800 x 800) and the texture coordinate
    // each one shows; the rim is left out, where the fan's edges cut the circle.
    const auto discCoordinate = [](uint32_t x, uint32_t y, glm::vec2& uv) {
        const glm::vec2 clip((x + 0.5f) / 400.0f - 1.0f, (y + 0.5f) / 400.0f - 1.0f);
        const glm::vec2 fromCentre = (clip - glm::vec2(0.75f, -0.9f)) / 0.2f;
        if (glm::length(fromCentre) > 0.95f)
            return false;
        uv = 0.5f + 0.5f * fromCentre;
        return true;
    };
    std::vector<RgbPicture> images;
    for (int pizzas = 1; pizzas <= 5; ++pizzas)
        images.push_back(loadPicture(counterImage(pizzas)));

    for (int shown = 0; shown < 5; ++shown) {
        SCOPED_TRACE("image " + counterImage(shown + 1));
        counter->descriptorSet = counter->descriptorSets[shown];
        FrameDraws draws;
        const RgbPicture presented = pictureOfPresentedFrame([&] { draws = drawFrame({counter}, FrameTime()); });
        ASSERT_EQ(draws.main.size(), 1u);
        EXPECT_EQ(draws.main[0].pipeline, pipelines.hudPipeline);
        EXPECT_EQ(draws.main[0].set, counter->descriptorSets[shown]);
        EXPECT_EQ(draws.main[0].indexCount, 180u);
        EXPECT_TRUE(draws.shadow.empty());

        // The disc shows this set's image, the closest of the five to what is on the screen.
        std::vector<double> differences;
        for (const RgbPicture& image : images)
            differences.push_back(meanDifference(presented, image, format(), discCoordinate));
        EXPECT_LT(differences[shown], 8.0);
        for (int other = 0; other < 5; ++other) {
            if (other == shown)
                continue;
            EXPECT_LT(differences[shown], differences[other]) << "against " << counterImage(other + 1);
        }
        // Outside the disc there is only the clear colour.
        const glm::ivec3 clear = pixelAt(presented, 400, 400);
        for (const glm::uvec2 pixel : {glm::uvec2(700, 40 + 84), glm::uvec2(700 - 84, 40), glm::uvec2(700 + 84, 40),
                                       glm::uvec2(0, 0), glm::uvec2(799, 799)})
            EXPECT_EQ(pixelAt(presented, pixel.x, pixel.y), clear) << pixel.x << ", " << pixel.y;
        EXPECT_NE(pixelAt(presented, 700, 40), clear);
    }

    // The light pass writes nothing into its block.
    expectScreenSpaceBlock(counter->uniforms, 0);
}

TEST_F(ScreenObjects, StartScreenPresentsExactlyOneFrameOfOneQuadShowingItsCurrentImage)
{
    const std::shared_ptr<StartScreen> screen = startScreen();
    expectImageSets(*screen, 4, device());
    EXPECT_EQ(screen->descriptorSet, screen->descriptorSets[0]); // the loading image first
    const glm::vec4 size(800.9f, 800.2f, 0.0f, 0.0f);
    screen->updateScreenUniforms(&camera, &size);
    expectScreenSpaceBlock(screen->uniforms, 0);

    const auto wholeScreen = [](uint32_t x, uint32_t y, glm::vec2& uv) {
        uv = glm::vec2((x + 0.5f) / 800.0f, (y + 0.5f) / 800.0f);
        return true;
    };
    for (int shown = 0; shown < 4; ++shown) {
        SCOPED_TRACE(screenImage(shown));
        screen->descriptorSet = screen->descriptorSets[shown];
        recorded::clear();
        const RgbPicture presented = pictureOfPresentedFrame([&] { screen->renderSingleFrame(pipelines.hudPipeline); });
        EXPECT_EQ(recorded::presents(), 1);
        ASSERT_EQ(recorded::draws().size(), 1u);
        EXPECT_EQ(recorded::draws()[0].indexCount, 6u);
        EXPECT_EQ(recorded::draws()[0].instanceCount, 1u);
        EXPECT_EQ(recorded::draws()[0].set, screen->descriptorSets[shown]);
        EXPECT_EQ(recorded::draws()[0].pipeline, pipelines.hudPipeline);

        // The images are as large as the window, texel for pixel, so only rounding is left.
        ASSERT_EQ(presented.width, 800u);
        EXPECT_LT(meanDifference(presented, loadPicture(screenImage(shown)), format(), wholeScreen), 0.5);
        for (int other = 0; other < 4; ++other) {
            if (other == shown)
                continue;
            EXPECT_GT(meanDifference(presented, loadPicture(screenImage(other)), format(), wholeScreen), 1.0)
                << "looks like " << screenImage(other);
        }
    }
}

TEST_F(ScreenObjects, ReleaseTheirTexturesOnlyWhenAskedAndThenOnce)
{
    const std::shared_ptr<StartScreen> screen = startScreen();
    screen->destroyTextures();
    for (const Texture& texture : screen->textures) {
        EXPECT_EQ(texture.image, VK_NULL_HANDLE);
        EXPECT_EQ(texture.memory, VK_NULL_HANDLE);
        EXPECT_EQ(texture.view, VK_NULL_HANDLE);
        EXPECT_EQ(texture.sampler, VK_NULL_HANDLE);
    }
    // The fixture's shut-down releases them again, as the entry point would: nothing is destroyed twice.
}

} // namespace
