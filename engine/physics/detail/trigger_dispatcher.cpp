#include "engine/physics/detail/trigger_dispatcher.hpp"

#include <span>

#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/shape_query.hpp"

namespace engine::physics_detail {
namespace {

// The solid or trigger colliders a Bullet object stands for: a collider's own object, or a
// body's solid colliders. Empty when any of them is not a box (that pair stays with Bullet).
std::span<ColliderRecord* const> BoxesOf(const btCollisionObject* o, ColliderRecord*& single,
                                         bool& trigger) {
    trigger = false;
    if (o->getUserIndex() == kObjectCollider) {
        single = static_cast<ColliderRecord*>(o->getUserPointer());
        if (single->geom.kind != ColliderShape::Box) return {};
        trigger = single->trigger;
        return {&single, 1};
    }
    if (o->getUserIndex() != kObjectBody) return {};
    const BodyRecord& b = *static_cast<const BodyRecord*>(o->getUserPointer());
    for (const ColliderRecord* r : b.solids)
        if (r->geom.kind != ColliderShape::Box) return {};
    return b.solids;
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {
    setNearCallback(NearCallback);
    m_touches.reserve(256);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    if (static_cast<TriggerDispatcher&>(dispatcher).TestBoxTriggerPair(pair)) return;
    defaultNearCallback(pair, dispatcher, info);
}

bool TriggerDispatcher::TestBoxTriggerPair(btBroadphasePair& pair) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    ColliderRecord *single0 = nullptr, *single1 = nullptr;
    bool trigger0, trigger1;
    const std::span<ColliderRecord* const> a = BoxesOf(o0, single0, trigger0);
    const std::span<ColliderRecord* const> b = BoxesOf(o1, single1, trigger1);
    if (!(trigger0 || trigger1) || a.empty() || b.empty()) return false;
    // Bullet would never look at a pair the joints exclude. Two sleeping sides keep what their
    // contact was with Bullet; neither moved, so the test gives it again.
    if (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0)) return true;
    if (pair.m_algorithm) {  // a manifold from before would still report
        pair.m_algorithm->~btCollisionAlgorithm();
        freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    for (ColliderRecord* ra : a)
        for (ColliderRecord* rb : b)
            if (ShapesIntersect(ra->geom, rb->geom)) m_touches.push_back({ra, rb});
    return true;
}

}  // namespace engine::physics_detail
