// The player's body through the frame of play's physics step at frame rates from 144 down to 8 frames a
// second: it walks the same distance in a second and jumps as high, because the world keeps the frames' time.
#include <algorithm>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "GameLogic/Player/JumpStateMachine.h"
#include "PlayerOnTheStreet.h"

namespace {

// How high the player's feet rise over a whole jump (Space tapped once), at the given frame rate.
float jumpHeightAt(int fps)
{
    PlayerOnTheStreet street;
    const float standing = street.player.getPosition().y;
    street.camera.jumpVector = glm::vec3(0.0f, 50.0f, 0.0f); // what Space sets
    float highest = standing;
    for (int frame = 0; frame < 10 * fps; ++frame) {
        street.frame(1.0f / static_cast<float>(fps));
        highest = std::max(highest, street.player.getPosition().y);
        if (street.camera.jumpState == JumpState::OnGround && frame > 0)
            break;
    }
    EXPECT_EQ(street.camera.jumpState, JumpState::OnGround) << "the jump did not land at " << fps << " fps";
    return highest - standing;
}

} // namespace

// W held for a second of frames: the forward key's velocity is 5 units a second. The street's friction takes a
// little of it in each step, the more steps a frame takes before the velocity is set anew: 4.88 units at 60
// frames a second, 4.74 at 8. Within 0.3 of 5 at every rate; a world stepped once a frame walked 0.65 at 8.
TEST(FrameRatePhysics, ThePlayerWalksFiveUnitsASecondAtEveryFrameRate)
{
    for (int fps : framesPerSecond) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        PlayerOnTheStreet street;
        const glm::vec3 start = street.player.getPosition();
        street.camera.velocity = glm::vec3(0.0f, 0.0f, -5.0f);
        for (int frame = 0; frame < fps; ++frame)
            street.frame(1.0f / static_cast<float>(fps));
        const glm::vec3 walked = street.player.getPosition() - start;
        EXPECT_NEAR(-walked.z, 5.0f, 0.3f);
        EXPECT_NEAR(walked.x, 0.0f, 0.01f);
    }
}

// A slow frame takes many physics steps: with one step of the jump a frame, its thrust acted on all of them,
// and at 3 frames a second the jump rose 11.1 units instead of 1.8, onto the houses' roofs.
TEST(FrameRatePhysics, AJumpRisesAsHighAtEveryFrameRateAsAtSixty)
{
    const float atSixty = jumpHeightAt(60);
    EXPECT_GT(atSixty, 1.0f);
    for (int fps : {144, 30, 15, 8, 3}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        EXPECT_NEAR(jumpHeightAt(fps), atSixty, 0.1f * atSixty);
    }
}

// At 60 frames a second or faster a frame never takes more than one step, as with a world stepped once a frame.
TEST(FrameRatePhysics, FramesOfASixtiethOrLessTakeOneStepAtMost)
{
    for (int fps : {60, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        PlayerOnTheStreet stepped, once;
        stepped.camera.velocity = once.camera.velocity = glm::vec3(0.0f, 0.0f, -5.0f);
        const float seconds = 1.0f / static_cast<float>(fps);
        for (int frame = 0; frame < fps; ++frame) {
            stepped.frame(seconds);
            once.player.body->setLinearVelocity(btVector3(0.0, once.player.body->getLinearVelocity().y(), -5.0));
            once.world.dynamicsWorld->stepSimulation(seconds, 1, physicsStepSeconds);
            ASSERT_EQ(stepped.player.getPosition(), once.player.getPosition()) << "frame " << frame;
        }
    }
}

// The time of one very long frame (the first after the start screen, a stall) is dropped beyond the cap: a frame
// of 30 s walks the player as far as half a second does (less the street's friction over 30 steps).
TEST(FrameRatePhysics, AFrameLongerThanTheCapMovesTheWorldByTheCapOnly)
{
    PlayerOnTheStreet street;
    const glm::vec3 start = street.player.getPosition();
    street.camera.velocity = glm::vec3(0.0f, 0.0f, -5.0f);
    street.frame(30.0f);
    const float capSeconds = static_cast<float>(physicsStepsPerFrameCap * physicsStepSeconds);
    const float walked = start.z - street.player.getPosition().z;
    EXPECT_LE(walked, 5.0f * capSeconds);
    EXPECT_GT(walked, 0.7f * 5.0f * capSeconds);
}
