#include "engine/physics/detail/split_broadphase.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

namespace engine::physics_detail {
namespace {

// Scenery proxies carry this stage, which Bullet's broadphase never gives its own.
constexpr int kSceneryStage = -1;

struct LeafToCallback : btDbvt::ICollide {
    explicit LeafToCallback(btBroadphaseAabbCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override {
        callback.process(static_cast<btBroadphaseProxy*>(leaf->data));
    }
    btBroadphaseAabbCallback& callback;
};

}  // namespace

SplitBroadphase::SplitBroadphase(int staticGroup, int seekerGroups)
    : m_staticGroup(staticGroup), m_seekerGroups(seekerGroups) {
    m_moving.m_deferedcollide = true;
    m_moving.m_prediction = 0.5f;
}

SplitBroadphase::~SplitBroadphase() {
    // The collision world removes every object (and so every proxy) before this runs.
}

bool SplitBroadphase::IsScenery(const btBroadphaseProxy* p) {
    return static_cast<const btDbvtProxy*>(p)->stage == kSceneryStage;
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr, int group, int mask,
                                                btDispatcher* dispatcher) {
    if (group != m_staticGroup) {
        auto* p = static_cast<btDbvtProxy*>(
            m_moving.createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
        if (group & m_seekerGroups) m_seekers.push_back(p);
        return p;
    }
    auto* p = new btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
    p->stage = kSceneryStage;
    p->m_uniqueId = ++m_moving.m_gid;  // pair keys need ids unique across both trees
    p->leaf = m_scenery.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), p);
    ++m_insertsSinceOptimize;
    return p;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!IsScenery(proxy)) {
        auto it = std::find(m_seekers.begin(), m_seekers.end(), proxy);
        if (it != m_seekers.end()) m_seekers.erase(it);
        m_moving.destroyProxy(proxy, dispatcher);
        return;
    }
    auto* p = static_cast<btDbvtProxy*>(proxy);
    m_scenery.remove(p->leaf);
    getOverlappingPairCache()->removeOverlappingPairsContainingProxy(p, dispatcher);
    delete p;
}

void SplitBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
    if (!IsScenery(proxy)) {
        m_moving.setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    auto* p = static_cast<btDbvtProxy*>(proxy);
    btDbvtVolume v = btDbvtVolume::FromMM(aabbMin, aabbMax);
    m_scenery.update(p->leaf, v);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    // Sleeping seekers skip their lookups; scenery that moved onto one meets it here.
    struct PairWithSeekers : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* seeker) override {
            if (seeker->m_collisionFilterGroup & seekerGroups)
                cache->addOverlappingPair(const_cast<btBroadphaseProxy*>(seeker), scenery);
            return true;
        }
        btOverlappingPairCache* cache;
        btBroadphaseProxy* scenery;
        int seekerGroups;
    } pairs;
    pairs.cache = getOverlappingPairCache();
    pairs.scenery = p;
    pairs.seekerGroups = m_seekerGroups;
    m_moving.aabbTest(aabbMin, aabbMax, pairs);
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                              btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void SplitBroadphase::rayTest(const btVector3& from, const btVector3& to,
                              btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
    m_moving.rayTest(from, to, callback, aabbMin, aabbMax);
    LeafToCallback policy(callback);
    m_scenery.rayTest(m_scenery.m_root, from, to, policy);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    m_moving.aabbTest(aabbMin, aabbMax, callback);
    LeafToCallback policy(callback);
    m_scenery.collideTV(m_scenery.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), policy);
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // A scene load inserts scenery one by one; a top-down rebuild then makes lookups shallow.
    // Only a burst between two steps counts: scenery switched on a piece at a time during play
    // (traffic-light barriers) keeps the tree's own inserts, since rebuilding a whole city's
    // tree there is a hitch of tens of milliseconds every few seconds.
    if (m_insertsSinceOptimize > 64 && m_insertsSinceOptimize * 4 > m_scenery.m_leaves)
        m_scenery.optimizeTopDown();
    m_insertsSinceOptimize = 0;
    // Moving against moving and against static triggers; this pass also drops pairs whose
    // boxes parted, scenery pairs included.
    m_moving.calculateOverlappingPairs(dispatcher);
    if (!m_scenery.m_root) return;
    btOverlappingPairCache& cache = *getOverlappingPairCache();
    for (btDbvtProxy* seeker : m_seekers) {
        // A sleeping body's box stays where it was, and so do its pairs with the scenery.
        if (!static_cast<const btCollisionObject*>(seeker->m_clientObject)->isActive()) continue;
        const btDbvtVolume box = btDbvtVolume::FromMM(seeker->m_aabbMin, seeker->m_aabbMax);
        m_stack.clear();
        m_stack.push_back(m_scenery.m_root);
        while (!m_stack.empty()) {
            const btDbvtNode* n = m_stack.back();
            m_stack.pop_back();
            if (!Intersect(n->volume, box)) continue;
            if (n->isinternal()) {
                m_stack.push_back(n->childs[0]);
                m_stack.push_back(n->childs[1]);
                continue;
            }
            // The cache's filter decides; an existing pair is found, not doubled.
            cache.addOverlappingPair(seeker, static_cast<btBroadphaseProxy*>(n->data));
        }
    }
}

btOverlappingPairCache* SplitBroadphase::getOverlappingPairCache() {
    return m_moving.getOverlappingPairCache();
}

const btOverlappingPairCache* SplitBroadphase::getOverlappingPairCache() const {
    return m_moving.getOverlappingPairCache();
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    m_moving.getBroadphaseAabb(aabbMin, aabbMax);
    if (!m_scenery.m_root) return;
    aabbMin.setMin(m_scenery.m_root->volume.Mins());
    aabbMax.setMax(m_scenery.m_root->volume.Maxs());
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
    m_moving.resetPool(dispatcher);
}

}  // namespace engine::physics_detail
