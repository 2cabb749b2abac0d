#pragma once
// What OnCollisionEnter receives: the collider that was hit and how the two met.

#include "engine/core/math.hpp"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body; null for static scenery
    Vec3 point{0};                   // a contact point, world space
    Vec3 normal{0};                  // from the other collider towards this one
    // Velocity of the other side relative to this one at the contact point, just before they
    // met (m/s).
    Vec3 relativeVelocity{0};

    float relativeSpeed() const;
    SceneObject& gameObject() const;  // the other collider's object
};

}  // namespace engine
