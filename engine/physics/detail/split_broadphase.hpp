#pragma once
// Bullet's dynamic-tree broadphase with static scenery taken out of it. Static solid colliders
// live in a tree of their own that moving proxies are never walked against; after Bullet's own
// pass, each awake dynamic body and each trigger riding on a body looks up the scenery it
// overlaps (a sleeping one keeps its pairs; scenery that moves looks for them itself).
// Kinematic traffic and static triggers thus cost no broadphase work against the city.
// Private to engine/physics.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace engine::physics_detail {

class SplitBroadphase : public btBroadphaseInterface {
  public:
    // Proxies created in `staticGroup` go to the scenery tree; proxies whose group is in
    // `seekerGroups` look the scenery up every step.
    SplitBroadphase(int staticGroup, int seekerGroups);
    ~SplitBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int group, int mask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override;
    const btOverlappingPairCache* getOverlappingPairCache() const override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override {}

    btDbvtBroadphase& moving() { return m_moving; }
    int sceneryCount() const { return m_scenery.m_leaves; }

  private:
    static bool IsScenery(const btBroadphaseProxy* p);

    btDbvtBroadphase m_moving;
    btDbvt m_scenery;
    std::vector<btDbvtProxy*> m_seekers;
    std::vector<const btDbvtNode*> m_stack;  // reused by the scenery lookups
    int m_staticGroup;
    int m_seekerGroups;
    int m_insertsSinceOptimize = 0;
};

}  // namespace engine::physics_detail
