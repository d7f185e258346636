#include "GameLogic/Player/JumpStateMachine.h"

#include <btBulletDynamicsCommon.h>

#include "GameLogic/Player/CameraForGLFW.h"

void stepJump(Student::CameraForGLFW& camera, btRigidBody& body)
{
    const float vy = static_cast<float>(body.getLinearVelocity().y());
    switch (camera.jumpState) {
    case JumpState::OnGround:
        if (static_cast<double>(glm::length(camera.jumpVector)) > 0.0001)
            camera.jumpState = JumpState::Thrust;
        break;
    case JumpState::Thrust:
        if (vy >= 5.0f)
            camera.jumpState = JumpState::Rise;
        else
            body.applyCentralForce(btVector3(camera.jumpVector.x, camera.jumpVector.y, camera.jumpVector.z));
        break;
    case JumpState::Rise:
        if (vy < 0.0f)
            camera.jumpState = JumpState::Fall;
        break;
    case JumpState::Fall:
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
}
