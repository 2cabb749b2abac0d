#pragma once
// The motorcycle's riding camera with the game's wheelie toggle: two buttons, one to start a
// wheelie and one to end it, both calling dargrau, which flips the bike's boost (shift) input.
// Only the button that fits the current state is shown.

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/vehicles/motorcycle_camera.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class WheelieMotorcycleCamera : public engine::MotorcycleCamera {
  public:
    engine::Ref<engine::SceneObject> botaograu;     // starts a wheelie; shown while it is off
    engine::Ref<engine::SceneObject> botaosemgrau;  // ends it; shown while it is on

    void dargrau();

    static void Describe(engine::TypeBuilder<WheelieMotorcycleCamera>& t);
};

}  // namespace game
