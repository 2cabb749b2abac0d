#pragma once
// The city in a bare Bullet world, for comparison with the engine: every box a rigid body,
// traffic as kinematic bodies moved through their motion states, rays through rayTest. Out of
// the box nothing else is set; the tuned settings switch on the broadphase levers the engine
// also uses, so the difference they make on their own can be seen.

#include <memory>

#include "bench/physics/city.hpp"

namespace physics_bench {

struct BulletSettings {
    bool deferredCollide = false;     // collide moving proxies tree against tree once per step
    bool forceUpdateAllAabbs = true;  // recompute every object's bounds every step
    bool optimizeStaticTree = false;  // rebuild the broadphase trees top-down after loading
};

class BulletCity {
  public:
    BulletCity(const City& city, BulletSettings settings);
    ~BulletCity();
    BulletCity(const BulletCity&) = delete;
    BulletCity& operator=(const BulletCity&) = delete;

    void MoveCars(long step);
    void Step();
    int CastRays(long step);  // every car's rays; returns how many hit

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace physics_bench
