// The camera's own arithmetic, without a window: direction vectors from the mouse-look angles, walking
// directions and the view-projection matrix.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ExpectNearVec3.h"
#include "GameLogic/Player/CameraForGLFW.h"
#include "GameLogic/Player/MouseLook.h"

namespace {

// The angles are globals, shared with the mouse callback and not part of the camera. Resetting
// them both before and after each test keeps one test's view from reaching the next.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cameraYaw = -90.0f;
        cameraPitch = 0.0f;
    }
    void TearDown() override { SetUp(); }

    void lookAt(float yaw, float pitch)
    {
        cameraYaw = yaw;
        cameraPitch = pitch;
        // Setting the angles alone does not turn the camera; its vectors follow when this is
        // called.
        camera.updateVectors();
    }

    Student::CameraForGLFW camera;
};

struct VectorsCase {
    float yaw, pitch;
    glm::vec3 front, right, up;
};

TEST_F(CameraTest, VectorsFollowYawAndPitch)
{
    const float h = std::sqrt(0.5f);
    // The front is (cos yaw · cos pitch, sin pitch, sin yaw · cos pitch). For yaw 180 and pitch 30
    // that is (-0.866, 0.5, 0), with 0.866 written as the square root of 0.75. The rows with a
    // pitch show that right stays horizontal while up tilts with the view.
    const VectorsCase cases[] = {
        {-90.0f, 0.0f, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {0.0f, 0.0f, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {-90.0f, -45.0f, {0, -h, -h}, {1, 0, 0}, {0, h, -h}},
        {180.0f, 30.0f, {-std::sqrt(0.75f), 0.5f, 0}, {0, 0, -1}, {0.5f, std::sqrt(0.75f), 0}},
    };
    for (const VectorsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << ", pitch " << c.pitch);
        lookAt(c.yaw, c.pitch);
        expectNearVec3(camera.front, c.front);
        expectNearVec3(camera.right, c.right);
        expectNearVec3(camera.up, c.up);
    }
}

TEST_F(CameraTest, MoveAddsUpAndIgnoresUnknownDirections)
{
    lookAt(-90.0f, -45.0f);
    // Starting from a velocity that is not zero shows that a move adds to it and does not replace
    // it.
    camera.velocity = glm::vec3(1.0f, 2.0f, 3.0f);
    camera.move(CameraDirection::Forward);
    // Forward adds (0, 0, -5), so z goes from 3 to -2. Although the camera looks 45 degrees down,
    // y stays at 2 and the full speed of 5 is kept in the horizontal direction.
    expectNearVec3(camera.velocity, glm::vec3(1.0f, 2.0f, -2.0f));
    camera.move(CameraDirection::Right);
    expectNearVec3(camera.velocity, glm::vec3(6.0f, 2.0f, -2.0f));
    for (int unknown : {-1, 4, 100})
        camera.move(unknown);
    expectNearVec3(camera.velocity, glm::vec3(6.0f, 2.0f, -2.0f));
}

// Where a world point lands on the screen in Vulkan's clip space: x right, y down, both within [-1, 1];
// depth 0 at the near plane and 1 at the far plane.
glm::vec3 normalisedDevice(Student::CameraForGLFW& camera, const glm::vec3& world)
{
    const glm::vec4 clip = camera.getViewProjectionMatrix() * glm::vec4(world, 1.0f);
    // The division by w turns clip coordinates into screen coordinates. For a perspective view w
    // is the distance along the front vector, so points level with the camera must not be passed.
    return glm::vec3(clip) / clip.w;
}

TEST_F(CameraTest, ViewProjectionLooksAlongFrontWithSixtyDegreesUpright)
{
    camera.position = glm::vec3(1.0f, 4.0f, 5.0f);
    lookAt(-90.0f, 20.0f);
    // The full vertical angle is 60 degrees, so half of it applies above the centre: tan 30° × 10
    // is about 5.77.
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f; // of the view at distance 10
    const glm::vec3 ahead = camera.position + camera.front * 10.0f;

    // The aspect ratio may widen the view but not heighten it: the top edge stays at 5.77 for
    // both, while the right edge moves from 5.77 to about 11.55.
    for (float aspect : {1.0f, 2.0f}) {
        SCOPED_TRACE(aspect);
        camera.aspectRatio = aspect;
        const glm::vec3 centre = normalisedDevice(camera, ahead);
        EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
        EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
        const glm::vec3 top = normalisedDevice(camera, ahead + camera.up * halfHeight);
        EXPECT_NEAR(top.x, 0.0f, 1e-5f);
        // A point above the centre lands at -1 because y points down on Vulkan's screen. A
        // projection without that flip would give +1.
        EXPECT_NEAR(top.y, -1.0f, 1e-4f);
        const glm::vec3 rightEdge = normalisedDevice(camera, ahead + camera.right * (halfHeight * aspect));
        EXPECT_NEAR(rightEdge.x, 1.0f, 1e-4f);
        EXPECT_NEAR(rightEdge.y, 0.0f, 1e-5f);
        EXPECT_NEAR(normalisedDevice(camera, camera.position + camera.front * camera.nearPlane).z, 0.0f, 1e-4f);
        EXPECT_NEAR(normalisedDevice(camera, camera.position + camera.front * camera.farPlane).z, 1.0f, 1e-4f);
    }
}

class MouseLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cameraYaw = -90.0f;
        cameraPitch = 0.0f;
        // With this flag set, the first callback in a test only records the cursor, so each test
        // below begins with one such call.
        firstCursorEvent = true;
        lastCursorX = 400.0f;
        lastCursorY = 300.0f;
    }
    void TearDown() override { SetUp(); }
};

TEST_F(MouseLookTest, FirstEventOnlyRecordsThePosition)
{
    // If this first event were treated as a movement, the jump from x = 400 to 1234.5 would turn
    // the view by more than 83 degrees.
    mouseCallback(nullptr, 1234.5, -20.0);
    EXPECT_EQ(cameraYaw, -90.0f);
    EXPECT_EQ(cameraPitch, 0.0f);
    EXPECT_FALSE(firstCursorEvent);
    EXPECT_EQ(lastCursorX, 1234.5f);
    EXPECT_EQ(lastCursorY, -20.0f);
}

TEST_F(MouseLookTest, TenPixelsAreOneDegree)
{
    mouseCallback(nullptr, 500.0, 500.0);
    mouseCallback(nullptr, 510.0, 500.0); // right: turn right
    EXPECT_FLOAT_EQ(cameraYaw, -89.0f);
    EXPECT_EQ(cameraPitch, 0.0f);
    mouseCallback(nullptr, 510.0, 510.0); // down: look down
    EXPECT_FLOAT_EQ(cameraYaw, -89.0f);
    EXPECT_FLOAT_EQ(cameraPitch, -1.0f);
    // 20 pixels left and 20 up from the last position: yaw goes from -89 to -91 and pitch from -1
    // to 1. Both axes are handled in the same event.
    mouseCallback(nullptr, 490.0, 490.0);
    EXPECT_FLOAT_EQ(cameraYaw, -91.0f);
    EXPECT_FLOAT_EQ(cameraPitch, 1.0f);
}

TEST_F(MouseLookTest, PitchStopsAtEightyNineAndYawNeverWraps)
{
    mouseCallback(nullptr, 0.0, 0.0);
    // 5000 pixels would be 500 degrees down; the pitch is held at -89, short of the vertical.
    mouseCallback(nullptr, 0.0, 5000.0);
    EXPECT_EQ(cameraPitch, -89.0f);
    mouseCallback(nullptr, 0.0, -20000.0);
    EXPECT_EQ(cameraPitch, 89.0f);
    mouseCallback(nullptr, 0.0, -20010.0); // already at the stop
    EXPECT_EQ(cameraPitch, 89.0f);
    // The cursor position is recorded even while the pitch is held, and the excess is not saved
    // up. Ten pixels back therefore give 88 at once.
    mouseCallback(nullptr, 0.0, -20000.0); // and back from it at once
    EXPECT_FLOAT_EQ(cameraPitch, 88.0f);

    // 36000 pixels are 3600 degrees, ten full turns, and -90 + 3600 = 3510 is kept as it is.
    mouseCallback(nullptr, 36000.0, -20000.0);
    EXPECT_FLOAT_EQ(cameraYaw, 3510.0f);
}

} // namespace
