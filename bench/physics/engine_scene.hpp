#pragma once
// The city in an engine world: scenery and ground as static BoxColliders, traffic as kinematic
// Rigidbodies with a BoxCollider, moved through their transforms; one engine frame steps the
// physics once; rays go through Physics::Raycast. This is the engine's own configuration.

#include <memory>
#include <vector>

#include "bench/physics/city.hpp"
#include "engine/core/world.hpp"

namespace physics_bench {

class EngineCity {
  public:
    explicit EngineCity(const City& city);
    void MoveCars(long step);
    void Step();
    int CastRays(long step);

  private:
    const City& m_city;
    std::unique_ptr<engine::World> m_world;
    std::vector<engine::Transform*> m_cars;
};

}  // namespace physics_bench
