/*
 * Runs the jump as a state machine driven by the body's vertical velocity alone, with no contact
 * test. A set jumpVector starts it, force is applied until the body rises at 5, and the later
 * states wait for the peak, the descent and the stop. The state lives in the camera, so a jump
 * carries on across frames.
 */
#include "GameLogic/Player/JumpStateMachine.h"

#include <btBulletDynamicsCommon.h>

#include "GameLogic/Player/CameraForGLFW.h"

btVector3 stepJump(Student::CameraForGLFW& camera, btRigidBody& body)
{
    const float vy = static_cast<float>(body.getLinearVelocity().y());
    btVector3 thrust(0, 0, 0);
    switch (camera.jumpState) {
    case JumpState::OnGround:
        if (static_cast<double>(glm::length(camera.jumpVector)) > 0.0001)
            camera.jumpState = JumpState::Thrust;
        break;
    case JumpState::Thrust:
        if (vy >= 5.0f) {
            camera.jumpState = JumpState::Rise;
        } else {
            thrust = btVector3(camera.jumpVector.x, camera.jumpVector.y, camera.jumpVector.z);
            body.applyCentralForce(thrust);
        }
        break;
    case JumpState::Rise:
        if (vy < 0.0f)
            camera.jumpState = JumpState::Fall;
        break;
    case JumpState::Fall:
        // Just past the peak the speed is close to zero, which the landing test would take for
        // standing still; waiting for a fall faster than 0.1 rules that out.
        if (static_cast<double>(vy) < -0.1)
            camera.jumpState = JumpState::Landing;
        break;
    case JumpState::Landing:
        if (static_cast<double>(vy) > -0.00001) {
            camera.jumpVector = glm::vec3(0.0f);
            camera.jumpState = JumpState::OnGround;
        }
        break;
    default:
        break;
    }
    return thrust;
}

JumpOverPhysicsSteps::JumpOverPhysicsSteps(Student::CameraForGLFW& camera, btRigidBody& body)
    : camera_(camera), body_(body), thrust_(stepJump(camera, body))
{
}

void JumpOverPhysicsSteps::beforePhysicsStep()
{
    // The constructor has already taken the step that belongs to the first physics step.
    if (!firstStepTaken_) {
        firstStepTaken_ = true;
        return;
    }
    // Forces add up in the body, so the last thrust is cancelled before the next is applied.
    body_.applyCentralForce(-thrust_);
    thrust_ = stepJump(camera_, body_);
}
