#pragma once
// The player's jump: on the ground, thrust, rise, fall, landing; at most one transition per frame.
namespace Student {
class CameraForGLFW;
}
class btRigidBody;

namespace JumpState {
constexpr int OnGround = 0;
constexpr int Thrust = 1; // the jump force is applied while the body rises slower than 5
constexpr int Rise = 2;
constexpr int Fall = 3;
constexpr int Landing = 4;
} // namespace JumpState

// One step from camera.jumpState with the body's vertical velocity; landing clears camera.jumpVector.
void stepJump(Student::CameraForGLFW& camera, btRigidBody& body);
