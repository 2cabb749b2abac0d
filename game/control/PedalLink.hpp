#pragma once
// Glue between the on-screen pedals and a vehicle: copies each pedal's value into the car's, the
// motorcycle's or the jet ski's throttle and brake inputs after every frame, and the two steering
// pedals' difference (right minus left, -1..1) into its steering. Pedals and vehicles may be empty;
// only what is set is copied.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "engine/vehicles/jet_ski_controller.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"
#include "game/control/controlemobile.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class PedalLink : public engine::Behaviour {
  public:
    engine::Ref<controlemobile> throttlePedal;
    engine::Ref<controlemobile> brakePedal;
    engine::Ref<controlemobile> steerLeftPedal;
    engine::Ref<controlemobile> steerRightPedal;
    engine::Ref<engine::CarController> car;
    engine::Ref<engine::MotorcycleController> motorcycle;
    engine::Ref<engine::JetSkiController> jetSki;

    // After the pedals' own step, so the vehicles' next physics steps see this frame's values.
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<PedalLink>& t);
};

}  // namespace game
