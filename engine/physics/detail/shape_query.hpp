#pragma once
// World-space shapes of solid colliders, as ray casts and overlaps test them: boxes, spheres and
// capsules in closed form rather than through Bullet's generic convex casts. Private to
// engine/physics.

#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"

namespace engine::physics_detail {

struct ColliderRecord;

// Size of a volume in world units, from its collider and the object's scale.
struct ShapeDims {
    Vec3 half{0};          // box half extents
    float radius = 0;      // sphere, capsule
    float halfLength = 0;  // capsule: half the distance between the cap centres
    int axis = 1;          // capsule axis
    friend bool operator==(const ShapeDims&, const ShapeDims&) = default;
};

ShapeDims ComputeDims(const Collider& collider, Vec3 lossyScale);

// What the exact tests below read of a shape: its kind, size and world placement.
struct ShapeForm {
    ColliderShape kind = ColliderShape::Box;
    ShapeDims dims;
    Vec3 center{0};
    glm::mat3 axes{1};  // columns: the shape's local X, Y, Z in world space
};

struct ShapeGeom : ShapeForm {
    Vec3 aabbMin{0}, aabbMax{0};

    void Place(Vec3 worldCenter, Quat worldRotation);
};

// Ray against one shape. `dir` is unit length. A ray that starts inside the shape misses it.
bool RayShape(const ShapeForm& g, Vec3 origin, Vec3 dir, float tMax, float& t, Vec3& normal);
bool SphereTouchesShape(const ShapeForm& g, Vec3 center, float radius);
// The oriented box (centre, axes as matrix columns, half extents) against one shape: exact for
// boxes and spheres; a capsule counts when the box around it does. Never misses a contact.
bool BoxTouchesShape(const ShapeForm& g, Vec3 center, const glm::mat3& axes, Vec3 half);
// Two boxes that truly intersect (touching faces do not), as a trigger's contact needs.
bool ShapesIntersect(const ShapeForm& a, const ShapeForm& b);

}  // namespace engine::physics_detail
