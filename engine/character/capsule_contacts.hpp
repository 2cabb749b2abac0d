#pragma once
// How deep an upright capsule (a segment swept by a radius) sinks into a box, sphere or capsule
// collider, and which way pushes it out: the narrow phase of the walking character.

#include "engine/core/math.hpp"

namespace engine {

class Collider;

namespace capsule_contacts {

struct Contact {
    Vec3 normal{0};   // world, unit, from the collider towards the capsule
    float depth = 0;  // metres; 0 or less: not touching
};

// The deepest contact of the capsule from `a` to `b` (world) with `radius` against `collider`,
// in the collider's current world pose and scale.
void DeepestAgainst(const Collider& collider, Vec3 a, Vec3 b, float radius, Contact& out);

}  // namespace capsule_contacts
}  // namespace engine
