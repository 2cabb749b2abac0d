#pragma once
// Hides its own object once the car goes faster than 5 km/h (a "stopped" hint, for example).
// What shows it again is up to the scene: this step stops with its object.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/vehicles/car_dashboard.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class testarparadoouandando : public engine::Behaviour {
  public:
    static constexpr float kMovingSpeed = 5.0f;  // km/h; exactly this changes nothing

    engine::Ref<engine::CarDashboard> km;

    void Update() override;

    static void Describe(engine::TypeBuilder<testarparadoouandando>& t);
};

}  // namespace game
