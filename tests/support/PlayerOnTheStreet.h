#pragma once
// The street's body and the player's as the world set-up makes them, the player fallen onto the street and at
// rest, and frames of the frame of play's physics step: the player's move, then the world stepped.
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "GameLogic/Physics/PhysicsObject.h"
#include "GameLogic/Physics/PhysicsWorld.h"
#include "GameLogic/Player/CameraForGLFW.h"
#include "GameLogic/Run/FrameOfPlay.h"

// The frame rates a player may meet, from a fast GPU down to software Vulkan on a busy machine.
inline const int framesPerSecond[] = {144, 60, 30, 15, 8};

class PlayerOnTheStreet {
public:
    // The player's spawn is the world set-up's unless given.
    explicit PlayerOnTheStreet(glm::vec3 spawn = glm::vec3(0.0f, 2.0f, 5.0f))
    {
        const glm::vec3 streetCentre(0.0f, -1.0f, 0.0f), streetHalfExtents(60.0f, 1.0f, 65.0f);
        const float streetMass = 0.0f;
        world.addRigidBody(&streetCentre, &streetHalfExtents, &streetMass, PhysicsShape::Box);
        const glm::vec3 halfExtents(0.2f, 1.0f, 0.2f);
        const float mass = 1.0f;
        player.body = world.addRigidBody(&spawn, &halfExtents, &mass, PhysicsShape::Cylinder);
        player.body->forceActivationState(DISABLE_DEACTIVATION);
        // Two seconds at 60 frames a second: fallen onto the street and at rest.
        camera.deltaTime = 1.0f / 60.0f;
        for (int frame = 0; frame < 120; ++frame)
            movePlayerAndStepWorld(camera, *player.body, world);
    }

    // One frame of the given length with the camera's velocity and jump vector as they are.
    void frame(float seconds)
    {
        camera.deltaTime = seconds;
        movePlayerAndStepWorld(camera, *player.body, world);
    }

    PhysicsWorld world{glm::vec3(0.0f, -10.0f, 0.0f)};
    Physics::PhysicsObject player;
    Student::CameraForGLFW camera;
};
