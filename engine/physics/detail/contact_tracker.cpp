/*
 * Turns the contacts of a physics step into trigger and collision hooks on components. Collect
 * gathers the touching pairs into m_current, sorted and without duplicates; Deliver, which must
 * come after it, compares that list with m_previous, queues the events, swaps the lists and
 * dispatches. Pairs name colliders by slot and serial instead of by pointer, so a collider that a
 * hook removes is noticed before the other side is called.
 */
#include "engine/physics/detail/contact_tracker.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/trigger_dispatcher.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::physics_detail {
namespace {

ColliderRecord* RecordOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kObjectBody) {
        auto* body = static_cast<BodyRecord*>(o->getUserPointer());
        // The contact's index is used directly as a position in solids, so that list must keep the
        // order of the body's child shapes. An index of -1 or past the end gives null, and Collect
        // drops the contact.
        if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
        return body->solids[static_cast<std::size_t>(childIndex)];
    }
    if (o->getUserIndex() == kObjectCollider)
        return static_cast<ColliderRecord*>(o->getUserPointer());
    return nullptr;
}

bool IsDynamic(const ColliderRecord& r) {
    return r.body && r.body->body && !r.body->body->isKinematicObject();
}

// Velocity of the record's collider at `point` as the step began.
Vec3 VelocityAt(const ColliderRecord& r, const btVector3& point) {
    if (!r.body || !r.body->body) return Vec3(0);
    const BodyRecord& b = *r.body;
    if (b.body->isKinematicObject())
        return FromBullet(
            b.body->getVelocityInLocalPoint(point - b.body->getCenterOfMassPosition()));
    // The collision may already have changed the body's current velocity, so the values kept from
    // before the step are used. Spin adds its share: angular (0, 0, 2) at offset (1, 0, 0) adds
    // (0, 2, 0).
    return FromBullet(b.preLinear + b.preAngular.cross(point - b.preCom));
}

template <class F>
void ForEachReceiver(const ColliderRecord& self, F&& call) {
    SceneObject& own = self.collider->gameObject();
    call(own);
    if (self.body) {
        SceneObject& bodyObject = self.body->rigidbody->gameObject();
        // When the collider sits on the body's own object, a second call would run its hooks
        // twice.
        if (&bodyObject != &own) call(bodyObject);
    }
}

template <class F>
void ForEachLiveComponent(SceneObject& o, F&& call) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    const auto& list = o.components();
    // A hook may add components and so move the list's storage; an index with size() read afresh
    // survives that, where an iterator might not.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->isActiveAndEnabled()) call(*c);
    }
}

bool Gone(const ColliderRecord& r) {
    return r.collider->gameObject().isDestroyed();
}

}  // namespace

ContactTracker::Pair ContactTracker::Between(const ColliderRecord& r0, const ColliderRecord& r1,
                                             bool trigger) {
    // Ordering by serial gives two colliders the same key whichever way round they arrive: serials
    // 7 and 4 become lo 4, hi 7.
    const bool swap = r1.serial < r0.serial;
    Pair p;
    p.lo = swap ? r1.serial : r0.serial;
    p.hi = swap ? r0.serial : r1.serial;
    p.slotLo = swap ? r1.slot : r0.slot;
    p.slotHi = swap ? r0.slot : r1.slot;
    p.trigger = trigger;
    return p;
}

ColliderRecord* ContactTracker::Live(uint32_t slot, uint32_t serial) const {
    if (slot >= m_slots.size()) return nullptr;
    ColliderRecord* r = m_slots[slot].get();
    // The slot may hold another collider by now; its serial then differs.
    return r && r->serial == serial ? r : nullptr;
}

bool ContactTracker::WasTouching(uint32_t lo, uint32_t hi) const {
    // The binary search relies on m_previous being sorted by lo, then hi, as Collect left it
    // before Deliver swapped it in.
    auto it = std::lower_bound(m_previous.begin(), m_previous.end(), std::pair(lo, hi),
                               [](const Pair& p, std::pair<uint32_t, uint32_t> key) {
                                   return std::pair(p.lo, p.hi) < key;
                               });
    return it != m_previous.end() && it->lo == lo && it->hi == hi;
}

void ContactTracker::Collect(TriggerDispatcher& dispatcher) {
    m_current.clear();
    // Box trigger pairs were tested apart from Bullet; the ones listed intersect.
    for (const auto& [r0, r1] : dispatcher.triggerTouches())
        if (r0 != r1 && (r0->body || r1->body)) m_current.push_back(Between(*r0, *r1, true));
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // Distance is negative when shapes overlap, so the smallest is the deepest: of 0.01, -0.03
        // and -0.01 the second point is chosen to stand for the manifold.
        int deepest = 0;
        for (int k = 1; k < points; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = k;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        ColliderRecord* r0 = RecordOf(m->getBody0(), pt.m_index0);
        ColliderRecord* r1 = RecordOf(m->getBody1(), pt.m_index1);
        if (!r0 || !r1 || r0 == r1) continue;
        if (!r0->body && !r1->body) continue;  // two static colliders never report
        const bool trigger = r0->trigger || r1->trigger;
        // Solid contacts need a dynamic side, so a kinematic body against scenery reports nothing.
        // Triggers are exempt.
        if (!trigger && !IsDynamic(*r0) && !IsDynamic(*r1)) continue;

        Pair p = Between(*r0, *r1, trigger);
        const bool swap = p.lo != r0->serial;
        // Triggers overlap only while they truly intersect. A solid contact starts on contact
        // and lasts while Bullet keeps a point for it, so resting bodies do not flicker.
        const bool touching = pt.getDistance() < 0 || (!trigger && WasTouching(p.lo, p.hi));
        // A solid pair at distance 0.01 passes if it was listed the step before; at -0.01 it
        // passes either way.
        if (!touching) continue;
        if (!trigger) {
            const btVector3 at = pt.getPositionWorldOnB();
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 n = FromBullet(pt.m_normalWorldOnB);
            const Vec3 rel = VelocityAt(*r1, at) - VelocityAt(*r0, at);  // 1 relative to 0
            p.point = FromBullet(at);
            // Stored as seen from lo. If r0 is hi, the pair was swapped and both vectors change
            // sign.
            p.normalToLo = swap ? -n : n;
            p.velocityHiLo = swap ? -rel : rel;
        }
        m_current.push_back(p);
    }
    // This order must match the ones in WasTouching and Deliver, since this list becomes
    // m_previous.
    std::sort(m_current.begin(), m_current.end(), [](const Pair& a, const Pair& b) {
        return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
    });
    m_current.erase(
        std::unique(m_current.begin(), m_current.end(),
                    [](const Pair& a, const Pair& b) { return a.lo == b.lo && a.hi == b.hi; }),
        m_current.end());
}

void ContactTracker::Deliver() {
    m_events.clear();
    std::size_t i = 0, j = 0;
    auto less = [](const Pair& a, const Pair& b) {
        return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
    };
    // Walks both sorted lists together. For triggers, previous (1,2), (1,5) and current (1,5),
    // (2,3) give Exit for (1,2), Stay for (1,5) and Enter for (2,3).
    while (i < m_previous.size() || j < m_current.size()) {
        if (j == m_current.size() || (i < m_previous.size() && less(m_previous[i], m_current[j]))) {
            const Pair& p = m_previous[i++];
            // A solid contact ends silently; there is no exit event for it.
            if (p.trigger) m_events.push_back({EventKind::Exit, p});
        } else if (i == m_previous.size() || less(m_current[j], m_previous[i])) {
            const Pair& p = m_current[j++];
            m_events.push_back({p.trigger ? EventKind::Enter : EventKind::Collide, p});
        } else {
            const Pair& before = m_previous[i++];
            const Pair& p = m_current[j++];
            if (before.trigger == p.trigger) {
                // A solid pair that goes on touching queues nothing, so OnCollisionEnter comes
                // once per contact.
                if (p.trigger) m_events.push_back({EventKind::Stay, p});
                continue;
            }
            // A collider turned from solid to trigger or back: a new kind of contact begins.
            if (before.trigger) m_events.push_back({EventKind::Exit, before});
            m_events.push_back({p.trigger ? EventKind::Enter : EventKind::Collide, p});
        }
    }
    // Swapped before dispatching, so a hook that leads to TriggerPartners sees the pairs of this
    // step.
    std::swap(m_previous, m_current);
    for (const Event& e : m_events)
        Dispatch(e);
}

void ContactTracker::Dispatch(const Event& e) {
    for (int side = 0; side < 2; ++side) {
        // Checked again for each side: the first side's hooks may have switched either off.
        ColliderRecord* lo = Live(e.pair.slotLo, e.pair.lo);
        ColliderRecord* hi = Live(e.pair.slotHi, e.pair.hi);
        // Returning skips the second side too: if lo's hook destroys either object, hi hears
        // nothing of this event.
        if (!lo || !hi || Gone(*lo) || Gone(*hi)) return;
        ColliderRecord& self = side == 0 ? *lo : *hi;
        ColliderRecord& other = side == 0 ? *hi : *lo;
        Collider& otherCollider = *other.collider;
        if (e.kind == EventKind::Collide) {
            Collision c;
            c.collider = &otherCollider;
            c.rigidbody = other.body ? other.body->rigidbody : nullptr;
            c.point = e.pair.point;
            // The pair holds the normal towards lo and hi's velocity relative to lo, so hi
            // receives both negated.
            c.normal = side == 0 ? e.pair.normalToLo : -e.pair.normalToLo;
            c.relativeVelocity = side == 0 ? e.pair.velocityHiLo : -e.pair.velocityHiLo;
            ForEachReceiver(self, [&](SceneObject& o) {
                ForEachLiveComponent(o, [&](Component& comp) { comp.OnCollisionEnter(c); });
            });
            continue;
        }
        ForEachReceiver(self, [&](SceneObject& o) {
            ForEachLiveComponent(o, [&](Component& comp) {
                switch (e.kind) {
                    case EventKind::Enter:
                        comp.OnTriggerEnter(otherCollider);
                        break;
                    case EventKind::Stay:
                        comp.OnTriggerStay(otherCollider);
                        break;
                    // Only Exit gets here, as Collide was handled above.
                    default:
                        comp.OnTriggerExit(otherCollider);
                        break;
                }
            });
        });
    }
}

void ContactTracker::TriggerPartners(uint32_t serial, std::vector<ColliderRecord*>& out) const {
    // Partners are appended to out without clearing it, and those removed or destroyed since the
    // step are left out.
    for (const Pair& p : m_previous) {
        if (!p.trigger || (p.lo != serial && p.hi != serial)) continue;
        const bool selfIsLo = p.lo == serial;
        ColliderRecord* other = selfIsLo ? Live(p.slotHi, p.hi) : Live(p.slotLo, p.lo);
        if (other && !Gone(*other)) out.push_back(other);
    }
}

// Forgets the pairs without sending Exit; a trigger pair found touching afterwards counts as new
// and gets Enter.
void ContactTracker::Clear() {
    m_current.clear();
    m_previous.clear();
    m_events.clear();
}

}  // namespace engine::physics_detail
