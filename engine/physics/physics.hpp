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
class SceneObject;
class Transform;
namespace physics_detail {
class PhysicsWorld;
struct ColliderRecord;
}  // namespace physics_detail

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};                // of the surface hit, unit length
    float distance = 0;            // from the ray origin
    Collider* collider = nullptr;  // valid for this frame
    Rigidbody* rigidbody() const;  // the collider's body, or null
    Transform* transform() const;  // the collider's transform, or null
};

// Kept by a caller that casts the same query about the same place frame after frame (a
// vehicle's ground ray, its sensor box): a room around its query where no static collider was
// (but the one the ray hit), found the last time the scenery was searched. While no static
// collider has come, gone or moved within the room and the query stays inside it, the scenery
// is not searched again; bodies always are. Answers are exactly those of the query without it.
class SceneryMemory {
  public:
    // Forgets the room: the next query searches the scenery in full.
    void Clear() {
        m_worldSerial = 0;
        m_hit = nullptr;
    }
    // Whether a room is held (for tools and tests).
    bool holdsRoom() const { return m_worldSerial != 0; }

  private:
    friend class physics_detail::PhysicsWorld;
    uint64_t m_worldSerial = 0;  // the world the room is in; 0: none held
    uint64_t m_seenChanges = 0;  // the world's count of scenery changes last looked through
    Vec3 m_roomMin{0}, m_roomMax{0};
    bool m_forRay = false;
    // Rays: the static collider hit, and what was cast. A copy of the physics' own world shape
    // of the collider, its object and its component, so that a remembered answer reads only
    // this memory and the object (for its layer).
    const physics_detail::ColliderRecord* m_hit = nullptr;
    alignas(8) unsigned char m_hitShape[112] = {};
    const SceneObject* m_hitOwner = nullptr;
    Collider* m_hitCollider = nullptr;
    uint64_t m_hitPassedAt = 0;  // SceneObject::filterChanges() when its object passed the mask
    Vec3 m_direction{0};
    float m_maxDistance = 0;
    LayerMask m_mask;
    // Searches of the scenery to skip before looking for a room again, after a room that did
    // not last (or none was found): a crowded place costs a search, not a search and a room.
    int m_waitSearches = 0;
    int m_servedQueries = 0;  // queries the current room answered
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
    // The same ray cast, with the caller's memory of the scenery around its last one.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                        RaycastHit& hit, SceneryMemory& memory);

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
    // The same box check, with the caller's memory of the scenery around its last one.
    static bool CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask layerMask,
                         SceneryMemory& memory);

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

    // For benchmarks: while on, every ray cast and box check (with a memory or without) adds its
    // wall time and one to the count (both start from zero when it is switched on). Off, the
    // queries pay one test for it. Reading the clock adds measuringCostPerQuery() to each query's
    // measured time and twice that to the frame around it (two readings a query), found when
    // measuring is switched on.
    static void MeasureQueries(bool on);
    static double measuredQuerySeconds();
    static long measuredQueryCount();
    static double measuringCostPerQuery();
};

}  // namespace engine
