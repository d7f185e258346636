// Every class of the street's scene objects builds from the real assets and draws in the shadow pass and the main
// pass of a frame: once per set (the scooter then its pizzas), each with the pipeline of its class, and the object
// shows where the camera looks at it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/SceneGraph/HouseObject.h"
#include "GameLogic/SceneGraph/PizzaPile.h"
#include "GameLogic/SceneGraph/RockObject.h"
#include "GameLogic/SceneGraph/ScooterObject.h"
#include "GameLogic/SceneGraph/SpaceshipObject.h"
#include "GameLogic/SceneGraph/StreetNode.h"
#include "GameLogic/SceneGraph/TreeObject.h"
#include "GameLogic/SceneGraph/WallObject.h"
#include "StreetObjectFixture.h"

namespace {

// The pipeline a draw in the main pass is expected to use; the test turns each value into the
// fixture's normalPipeline or specularPipeline.
enum class Surface { Normal, Specular };

using Objects = std::vector<std::shared_ptr<SceneNode>>;

// One view of one set of objects: build gives the roots handed to drawFrame, eye and front set the
// camera, and the rest is what the frame must record and show.
struct DrawCase {
    std::string name;
    std::function<Objects(StreetObjectTest&)> build;
    glm::vec3 eye;
    glm::vec3 front;
    glm::ivec2 probe; // a pixel the objects cover from there
    // One entry per draw, in drawing order, since the test compares the whole list.
    std::vector<Surface> mainDraws;
    std::size_t shadowDraws;
};

std::ostream& operator<<(std::ostream& out, const DrawCase& drawCase)
{
    return out << drawCase.name;
}

// The same factor on all three axes, with no shift; the position is passed to the make functions
// separately.
glm::mat4 scaled(float s)
{
    return glm::scale(glm::mat4(1.0f), glm::vec3(s));
}

const glm::vec3 ahead(0.0f, 0.0f, -1.0f);
// The probe for objects in the middle of the view. The street cannot use it: its camera looks
// level from y 4 over a surface at y 1, so the middle of the view never meets the street, and its
// probe lies 250 rows away.
const glm::ivec2 centre(400, 400);

const DrawCase drawCases[] = {
    {"Street",
     [](StreetObjectTest& t) { return Objects{t.makeStreet()}; },
     {0.0f, 4.0f, 5.0f},
     ahead,
     {400, 650},
     {Surface::Normal},
     1},
    {"Wall",
     [](StreetObjectTest& t) {
         // Drawn at z -65, 12 units in front of the eye at z -53.
         return Objects{t.makeWall(0, {0.0f, 10.0f, -65.0f}, {60.0f, 10.0f, 1.0f})};
     },
     {0.0f, 0.0f, -53.0f},
     ahead,
     centre,
     {Surface::Specular},
     1},
    {"House",
     [](StreetObjectTest& t) {
         return Objects{t.makeHouse({0.0f, 1.0f, -15.0f}, glm::mat4(1.0f))};
     },
     {0.0f, 4.5f, 5.0f},
     ahead,
     centre,
     {Surface::Normal},
     1},
    {"Rock",
     [](StreetObjectTest& t) {
         return Objects{t.makeRock({0.0f, 1.0f, -8.0f}, {2.0f, 0.25f, 2.0f}, scaled(0.5f))};
     },
     {0.0f, 1.2f, 0.0f},
     ahead,
     centre,
     {Surface::Normal},
     1},
    {"TreeOfKindOne",
     [](StreetObjectTest& t) {
         // The half extent y 0 makes the body flat, as it is for the trees beside the houses; the
         // drawn size comes from the matrix.
         return Objects{t.makeTree(1, {0.0f, 0.0f, -6.0f}, {1.0f, 0.0f, 1.0f}, scaled(3.5f), 0)};
     },
     {0.0f, 4.0f, 5.0f},
     ahead,
     centre,
     {Surface::Normal},
     1},
    {"TreeOfAnyOtherKind",
     [](StreetObjectTest& t) {
         return Objects{t.makeTree(5, {0.0f, 0.0f, -6.0f}, {1.0f, 0.0f, 1.0f}, scaled(3.5f), 0)};
     },
     {0.0f, 4.0f, 15.0f},
     ahead,
     centre,
     {Surface::Normal},
     1},
    {"ScooterWithItsPizzas",
     [](StreetObjectTest& t) {
         // Only the scooter is returned. The pizzas are its children, are drawn after it and stay
         // alive through it, so the pile may go at the end of its statement. One scooter and five
         // pizzas make the six draws of each pass.
         auto scooter = t.makeScooter({0.0f, 1.0f, -6.0f});
         t.createPizzas(*t.makePile(), 5, scooter);
         return Objects{scooter};
     },
     {0.0f, 2.0f, 0.0f},
     ahead,
     centre,
     {Surface::Specular, Surface::Normal, Surface::Normal, Surface::Normal, Surface::Normal, Surface::Normal},
     6},
    {"Pizza",
     [](StreetObjectTest& t) {
         // Moved to where the camera points: from (0, 1.5, 0) along (0, -1, -1) the line of sight
         // reaches y 0 at z -1.5.
         auto pizza = t.makePizza();
         pizza->localMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -1.5f));
         return Objects{pizza};
     },
     {0.0f, 1.5f, 0.0f},
     {0.0f, -1.0f, -1.0f},
     centre,
     {Surface::Normal},
     1},
    {"Spaceship",
     [](StreetObjectTest& t) { return Objects{t.makeSpaceship()}; },
     {0.0f, 10.5f, 12.0f},
     ahead,
     centre,
     {Surface::Specular},
     1},
};

class StreetObjectDraws : public StreetObjectTest, public ::testing::WithParamInterface<DrawCase> {};

std::vector<VkPipeline> pipelinesOf(const std::vector<RecordedDraw>& draws)
{
    std::vector<VkPipeline> pipelines;
    for (const RecordedDraw& draw : draws)
        pipelines.push_back(draw.pipeline);
    return pipelines;
}

// One channel differing by more than 16 is enough: 120 against 137 counts, 120 against 136 does
// not. The components are signed, so the difference cannot wrap before abs.
bool visiblyDifferent(const glm::ivec3& a, const glm::ivec3& b)
{
    const glm::ivec3 difference = glm::abs(a - b);
    return difference.x > 16 || difference.y > 16 || difference.z > 16;
}

TEST_P(StreetObjectDraws, InBothPassesWithItsPipelineAndShowsWhereTheCameraLooks)
{
    const DrawCase& drawCase = GetParam();
    // Set once, before both frames, so the two pictures share the camera.
    lookFrom(drawCase.eye, drawCase.front);
    const FrameTime start;
    // The reference picture, taken before the objects exist and with the same frame time, so that
    // only the objects can make the second picture differ.
    const RgbPicture empty = pictureOfPresentedFrame([&] { drawFrame({}, start); });

    const Objects objects = drawCase.build(*this);
    FrameDraws draws;
    // The frame is drawn inside the callback, which hands its recorded draws out through the
    // captured variable.
    const RgbPicture picture = pictureOfPresentedFrame([&] { draws = drawFrame(objects, start); });

    std::vector<VkPipeline> expectedMain;
    for (Surface surface : drawCase.mainDraws)
        expectedMain.push_back(surface == Surface::Specular ? pipelines.specularPipeline : pipelines.normalPipeline);
    // Equal vectors mean the same number of draws in the same order, each with the expected
    // pipeline.
    EXPECT_EQ(expectedMain, pipelinesOf(draws.main));
    // The shadow pass has one pipeline for all classes, so its expectation is that pipeline
    // repeated shadowDraws times.
    EXPECT_EQ(std::vector<VkPipeline>(drawCase.shadowDraws, support->shadowMap.pipeline), pipelinesOf(draws.shadow));

    const glm::ivec2 probe = drawCase.probe;
    EXPECT_TRUE(visiblyDifferent(pixelAt(empty, probe.x, probe.y), pixelAt(picture, probe.x, probe.y)))
        << "nothing drawn at the probe " << probe.x << ", " << probe.y;
    // The probe alone could pass on a few stray pixels; this count also asks for a visible area. A
    // frame of 800 by 800 would need more than 6400 changed pixels.
    std::size_t changed = 0;
    for (uint32_t y = 0; y < picture.height; ++y)
        for (uint32_t x = 0; x < picture.width; ++x)
            changed += visiblyDifferent(pixelAt(empty, x, y), pixelAt(picture, x, y)) ? 1 : 0;
    EXPECT_GT(changed, picture.width * picture.height / 100) << "the object covers under 1% of the frame";
}

INSTANTIATE_TEST_SUITE_P(Each, StreetObjectDraws, ::testing::ValuesIn(drawCases),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

} // namespace
