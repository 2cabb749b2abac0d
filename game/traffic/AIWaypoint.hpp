#pragma once
// A waypoint: a trigger volume that sends the traffic vehicle heading for it on to one of its
// successors, picked at random.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AIWaypoint : public engine::Behaviour {
  public:
    engine::Array<engine::Ref<engine::Transform>> nextWaypoint;  // at least one entry

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<AIWaypoint>& t);

  private:
    bool m_reportedEmpty = false;
};

}  // namespace game
