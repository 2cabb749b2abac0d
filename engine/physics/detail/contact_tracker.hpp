#pragma once
// Turns Bullet's contact manifolds into the contact hooks. After each step it lists the collider
// pairs that touch, compares them with the step before and delivers trigger enter / stay / exit
// and collision enter to the components of both sides. A pair whose collider was switched off
// or removed since is dropped without an exit. Private to engine/physics.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::physics_detail {

struct ColliderRecord;
class TriggerDispatcher;

class ContactTracker {
  public:
    explicit ContactTracker(const std::vector<std::unique_ptr<ColliderRecord>>& slots)
        : m_slots(slots) {}

    // Reads the manifolds of the step just taken, and the trigger pairs tested apart from them.
    void Collect(TriggerDispatcher& dispatcher);
    // Compares with the step before and runs the hooks. Hooks may switch objects off or on.
    void Deliver();
    void Clear();
    // Adds to `out` the colliders in a trigger contact with the collider `serial` as of the last
    // step (what its stay reports name), in the order colliders were switched on.
    void TriggerPartners(uint32_t serial, std::vector<ColliderRecord*>& out) const;

  private:
    enum class EventKind { Enter, Stay, Exit, Collide };
    struct Pair {
        uint32_t lo = 0, hi = 0;          // collider serials, lo < hi
        uint32_t slotLo = 0, slotHi = 0;  // where their records live
        bool trigger = false;
        Vec3 point{0};
        Vec3 normalToLo{0};    // from hi's collider towards lo's
        Vec3 velocityHiLo{0};  // hi's velocity relative to lo at the point
    };
    struct Event {
        EventKind kind;
        Pair pair;
    };

    // The pair of two colliders, lower serial first.
    static Pair Between(const ColliderRecord& r0, const ColliderRecord& r1, bool trigger);
    ColliderRecord* Live(uint32_t slot, uint32_t serial) const;
    bool WasTouching(uint32_t lo, uint32_t hi) const;
    void Dispatch(const Event& e);

    const std::vector<std::unique_ptr<ColliderRecord>>& m_slots;
    std::vector<Pair> m_current;
    std::vector<Pair> m_previous;
    std::vector<Event> m_events;
};

}  // namespace engine::physics_detail
