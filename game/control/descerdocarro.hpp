#pragma once
// Shows a car's exit button only while the car is almost stopped (4.0 km/h or less).

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/vehicles/car_dashboard.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class descerdocarro : public engine::Behaviour {
  public:
    static constexpr float kExitSpeed = 4.0f;  // km/h, included

    engine::Ref<engine::SceneObject> botaosair;     // the exit button's object
    engine::Ref<engine::CarDashboard> velocimetro;  // the car's speed, km/h

    void Update() override;

    static void Describe(engine::TypeBuilder<descerdocarro>& t);
};

}  // namespace game
