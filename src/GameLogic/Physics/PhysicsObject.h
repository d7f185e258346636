#pragma once
// The handle a scene node or the player keeps to its rigid body, which the PhysicsWorld owns.
#include <glm/glm.hpp>

class btRigidBody;

namespace Physics {

class PhysicsObject {
public:
    // translate(origin) x rotation, from the motion state (what Bullet last wrote), narrowed to float.
    glm::mat4 getModelMatrix();
    // The motion state's origin, narrowed to float.
    glm::vec3 getPosition();

    btRigidBody* body = nullptr; // not owned
};

} // namespace Physics
