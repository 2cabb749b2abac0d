#pragma once
// One light of a crossing: its two lamps and the barrier collider that holds back the traffic it
// controls (enabled while red, so that the vehicles' sensors see it).

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "game/traffic/States.hpp"

namespace engine {
class BoxCollider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

struct TrafficLight {
    engine::Ref<engine::BoxCollider> collider;  // the barrier, on a layer the traffic senses
    engine::Ref<engine::SceneObject> green;     // the green lamp
    engine::Ref<engine::SceneObject> red;       // the red lamp

    // Shows `nextState`; any value other than green and red changes nothing.
    void UpdateState(States nextState);

    static void Describe(engine::TypeBuilder<TrafficLight>& t);
};

}  // namespace game
