#pragma once
// Bullet's collision dispatcher, with trigger pairs of boxes taken out of Bullet's narrowphase. A
// trigger only needs to know whether it and the other collider intersect, yet Bullet would build
// a contact manifold for it with its box-box clipping every step: for traffic crossing waypoint
// volumes that was a fifth of the frame. Such pairs get a separating-axis test on the colliders'
// own world shapes instead, and the intersecting ones are listed for the contact tracker. Every
// other pair goes through Bullet as before. Private to engine/physics.

#include <btBulletCollisionCommon.h>

#include <utility>
#include <vector>

namespace engine::physics_detail {

struct ColliderRecord;

class TriggerDispatcher : public btCollisionDispatcher {
  public:
    explicit TriggerDispatcher(btCollisionConfiguration* config);

    // The intersecting collider pairs of the last step's box trigger pairs (each pair once).
    const std::vector<std::pair<ColliderRecord*, ColliderRecord*>>& triggerTouches() const {
        return m_touches;
    }
    // Before each step's collision pass.
    void BeginStep() { m_touches.clear(); }

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    // True when the pair was a trigger pair of boxes and has been tested here.
    bool TestBoxTriggerPair(btBroadphasePair& pair);

    std::vector<std::pair<ColliderRecord*, ColliderRecord*>> m_touches;
};

}  // namespace engine::physics_detail
