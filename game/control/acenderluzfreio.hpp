#pragma once
// A car's brake lights: lit while the brake pedal's value is above zero.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "game/control/controlemobile.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class acenderluzfreio : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> luz;       // the brake lights
    engine::Ref<controlemobile> freio;          // found on btnfreio on the first frame
    engine::Ref<engine::SceneObject> btnfreio;  // the brake pedal's object

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<acenderluzfreio>& t);
};

}  // namespace game
