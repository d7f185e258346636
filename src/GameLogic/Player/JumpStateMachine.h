#pragma once
// The player's jump: on the ground, thrust, rise, fall, landing; at most one transition per step.
#include <LinearMath/btVector3.h>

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

// One step from camera.jumpState with the body's vertical velocity; landing clears camera.jumpVector. Returns
// the force given to the body (zero if none).
btVector3 stepJump(Student::CameraForGLFW& camera, btRigidBody& body);

// The jump over a frame that may take several physics steps. Made at the start of the frame, it takes the
// frame's step of the jump; beforePhysicsStep gives every physics step after the first a step of its own, as
// if it were a frame of its own, so that a slow frame neither thrusts on past the speed that ends the thrust
// nor misses a landing. Bullet keeps a body's forces until the frame's last step, so each step's thrust
// replaces the one before it.
class JumpOverPhysicsSteps {
public:
    JumpOverPhysicsSteps(Student::CameraForGLFW& camera, btRigidBody& body);
    void beforePhysicsStep();

private:
    Student::CameraForGLFW& camera_;
    btRigidBody& body_;
    btVector3 thrust_;
    bool firstStepTaken_ = false;
};
