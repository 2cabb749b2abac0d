#pragma once
// Scene queries and settings of the physics world: ray casts and sphere overlaps against solid
// colliders (triggers are never hit), and gravity. Queries see colliders as of the last physics
// step, plus every collider switched on since.

#include <limits>
#include <vector>

#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};                // of the surface hit, unit length
    float distance = 0;            // from the ray origin
    Collider* collider = nullptr;  // valid for this frame
    Rigidbody* rigidbody() const;  // the collider's body, or null
    Transform* transform() const;  // the collider's transform, or null
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The closest solid collider on a layer of `layerMask` along the ray, within maxDistance.
    // A collider the ray starts inside is not hit. A zero direction hits nothing.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                        RaycastHit& hit);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
        return Raycast(origin, direction, maxDistance, kDefaultRaycastMask, hit);
    }
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit) {
        return Raycast(origin, direction, kInfinity, kDefaultRaycastMask, hit);
    }
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastMask);

    // Solid colliders on a layer of `layerMask` that touch the sphere, in a stable order;
    // `results` is cleared first. Returns the count.
    static int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                             LayerMask layerMask = kDefaultRaycastMask);

    // Whether a solid collider on a layer of `layerMask` touches the box of `halfExtents` about
    // `center`, turned by `orientation`. Boxes and spheres are tested exactly; a capsule counts
    // when the box around it does. Cheaper than the rays it can stand in for: when no collider
    // touches a box, no ray that stays inside it hits anything.
    static bool CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                         LayerMask layerMask = kDefaultRaycastMask);

    // The colliders in a trigger contact with `collider` (either side a trigger) at the last
    // physics step: those its OnTriggerStay names, heard or not (a disabled component hears
    // nothing). `results` is cleared first; none for a collider that is off. Returns the count.
    static int TriggerContacts(const Collider& collider, std::vector<Collider*>& results);

    // m/s^2; (0, -9.81, 0) by default.
    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);

    // Brings colliders moved through their transforms up to date for queries now, instead of
    // at the next physics step.
    static void SyncTransforms();

    // For benchmarks: while on, every ray cast and box check adds its wall time and one to the
    // count (both start from zero when it is switched on). Off, the queries pay one test for it.
    // Reading the clock adds measuringCostPerQuery() to each query's measured time and twice
    // that to the frame around it (two readings a query), found when measuring is switched on.
    static void MeasureQueries(bool on);
    static double measuredQuerySeconds();
    static long measuredQueryCount();
    static double measuringCostPerQuery();
};

}  // namespace engine
