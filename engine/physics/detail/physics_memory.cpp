// Remembered scenery: rooms free of static colliders, so that a query repeated about the same
// place (a vehicle's ground ray and sensor box) need not search the scenery every frame.
//
// Why the answers stay exact: a room is found by walking every static solid whose box meets
// it and cutting the room short of each (with a margin well beyond rounding), ignoring layers;
// only the collider a ray hit may stay inside. A static solid the query could meet must have
// its box meet the query's own box, which lies inside the room; so while nothing came, went or
// moved there, the scenery's answer is the remembered collider (its exact hit worked out again,
// after the same test of its box a search makes) or, for a box, nothing. Rays are remembered
// only straight up or down: a search then looks in the one cell under the ray, which every
// collider the ray can hit is listed in, so a search finds exactly what the memory finds. Every
// change of a static solid is noted with where it was and is, and a memory looks through the
// changes since it last did. Layers and destruction of the remembered collider's object are read
// again whenever any object's changed (SceneObject::filterChanges); other colliders never count,
// whatever their layer.

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/core/scene_object.hpp"
#include "engine/physics/detail/physics_world.hpp"

namespace engine::physics_detail {
namespace {

// How far a room reaches beyond the query's own box at most, metres: a vehicle at 60 km/h
// crosses 8 m in half a second.
const Vec3 kRoomReach(8, 2, 8);
// What a room keeps clear of any static solid's box, metres: far beyond rounding.
constexpr float kRoomMargin = 0.01f;
// A room that answered fewer queries than this did not pay for its search; the memory then
// waits this many searches before looking for one again.
constexpr int kWorthwhileQueries = 4;
constexpr int kWaitSearches = 30;

bool Meet(Vec3 aMin, Vec3 aMax, Vec3 bMin, Vec3 bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
           aMin.z <= bMax.z && bMin.z <= aMax.z;
}
bool Inside(Vec3 mins, Vec3 maxs, Vec3 roomMin, Vec3 roomMax) {
    return mins.x >= roomMin.x && mins.y >= roomMin.y && mins.z >= roomMin.z &&
           maxs.x <= roomMax.x && maxs.y <= roomMax.y && maxs.z <= roomMax.z;
}

}  // namespace

void PhysicsWorld::NoteSceneryChange(Vec3 mins, Vec3 maxs) {
    ++m_sceneryChangeCount;
    m_sceneryChanges[m_sceneryChangeCount % kSceneryChangesKept] = {mins, maxs};
}

bool PhysicsWorld::RoomHolds(SceneryMemory& memory, Vec3 mins, Vec3 maxs) {
    if (memory.m_worldSerial != m_owner->serial()) return false;
    if (!Inside(mins, maxs, memory.m_roomMin, memory.m_roomMax)) {
        if (memory.m_servedQueries < kWorthwhileQueries) memory.m_waitSearches = kWaitSearches;
        memory.Clear();
        return false;
    }
    if (memory.m_seenChanges != m_sceneryChangeCount) {
        bool changed = m_sceneryChangeCount - memory.m_seenChanges > kSceneryChangesKept;
        const Vec3 roomMin = memory.m_roomMin - kRoomMargin;
        const Vec3 roomMax = memory.m_roomMax + kRoomMargin;
        for (uint64_t n = memory.m_seenChanges + 1; !changed && n <= m_sceneryChangeCount; ++n) {
            const SceneryChange& c = m_sceneryChanges[n % kSceneryChangesKept];
            changed = Meet(c.min, c.max, roomMin, roomMax);
        }
        if (changed) {
            memory.Clear();
            return false;
        }
        memory.m_seenChanges = m_sceneryChangeCount;
    }
    ++memory.m_servedQueries;
    return true;
}

bool PhysicsWorld::RememberedRayHit(SceneryMemory& memory, Vec3 origin, Vec3 dir, Vec3 invDir,
                                    float maxDistance, LayerMask mask, ColliderRecord*& best,
                                    float& t, Vec3& normal) {
    if (!memory.m_forRay || memory.m_direction != dir || memory.m_maxDistance != maxDistance ||
        memory.m_mask != mask || !RoomHolds(memory, origin, origin))
        return false;
    // The room holds: the remembered collider is still where it was found, as the copy has it.
    // It passes the grids' own test of its box first, as it would in a search.
    ShapeGeom geom;
    std::memcpy(&geom, memory.m_hitShape, sizeof geom);
    if (grid::Enter(geom.aabbMin, geom.aabbMax, origin, invDir, maxDistance) > maxDistance)
        return false;
    float tHit;
    Vec3 n;
    if (!RayShape(geom, origin, dir, maxDistance, tHit, n)) return false;
    const Vec3 end = origin + dir * tHit;
    if (!Inside(end, end, memory.m_roomMin, memory.m_roomMax)) return false;
    // Its object's layer and destruction, read again only when any object's changed.
    if (memory.m_hitPassedAt != SceneObject::filterChanges()) {
        const SceneObject& o = *memory.m_hitOwner;
        if (!mask.Contains(o.layer()) || o.isDestroyed()) return false;
        memory.m_hitPassedAt = SceneObject::filterChanges();
    }
    best = const_cast<ColliderRecord*>(memory.m_hit);
    t = tHit;
    normal = n;
    return true;
}

void PhysicsWorld::RememberRoom(SceneryMemory& memory, Vec3 mins, Vec3 maxs,
                                const ColliderRecord* hit) {
    memory.Clear();
    if (memory.m_waitSearches > 0) {
        --memory.m_waitSearches;
        return;
    }
    Vec3 roomMin = mins - kRoomReach, roomMax = maxs + kRoomReach;
    bool blocked = false;
    // Each static solid met is cut off on the side that costs the room least; one over the
    // query's own box leaves no room.
    auto leaf = [&](ColliderRecord& r, const ShapeForm&) {
        if (blocked || &r == hit) return;
        const Vec3 lo = r.geom.aabbMin - kRoomMargin, hi = r.geom.aabbMax + kRoomMargin;
        if (!Meet(lo, hi, roomMin, roomMax)) return;
        float cheapest = std::numeric_limits<float>::infinity();
        int axis = -1;
        bool fromBelow = false;
        for (int k = 0; k < 3; ++k) {
            if (hi[k] < mins[k] && hi[k] - roomMin[k] < cheapest) {
                cheapest = hi[k] - roomMin[k];
                axis = k;
                fromBelow = true;
            }
            if (lo[k] > maxs[k] && roomMax[k] - lo[k] < cheapest) {
                cheapest = roomMax[k] - lo[k];
                axis = k;
                fromBelow = false;
            }
        }
        if (axis < 0) {
            blocked = true;
        } else if (fromBelow) {
            roomMin[axis] = hi[axis];
        } else {
            roomMax[axis] = lo[axis];
        }
    };
    m_staticShapes.Box(roomMin, roomMax, leaf, m_stack);
    if (blocked) {
        memory.m_waitSearches = kWaitSearches;
        return;
    }
    memory.m_worldSerial = m_owner->serial();
    memory.m_seenChanges = m_sceneryChangeCount;
    memory.m_roomMin = roomMin;
    memory.m_roomMax = roomMax;
    memory.m_hit = hit;
    static_assert(
        std::is_trivially_copyable_v<ShapeGeom> && sizeof(ShapeGeom) <= sizeof(memory.m_hitShape),
        "SceneryMemory::m_hitShape holds a copy of a ShapeGeom");
    if (hit) {
        std::memcpy(memory.m_hitShape, &hit->geom, sizeof hit->geom);
        memory.m_hitOwner = hit->owner;
        memory.m_hitCollider = hit->collider;
        memory.m_hitPassedAt = SceneObject::filterChanges();  // the search just found it passes
    }
    memory.m_servedQueries = 0;
}

}  // namespace engine::physics_detail
