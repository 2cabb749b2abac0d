#pragma once
// Shows the motorcycle's exit button only while it is almost stopped (speed value 2.0 or less).

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Descerdamoto : public engine::Behaviour {
  public:
    static constexpr float kExitSpeedValue = 2.0f;  // the bike's speed value (m/s x 2.7), included

    engine::Ref<engine::MotorcycleController> velocimetro;
    engine::Ref<engine::SceneObject> botaosair;  // the exit button's object

    void Update() override;

    static void Describe(engine::TypeBuilder<Descerdamoto>& t);
};

}  // namespace game
