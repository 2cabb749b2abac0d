#pragma once
// The player's current car: the one driven now or last. Getting into a car makes it the chooser's
// car (`escolhercarro::indentificador`) and the dealership's picked vehicle
// (`SelectionCar::carroatual`), which the jobs, the workshop and the jet ski act on, so a car
// works with them without a visit to the dealership. Both are stored, and the next run brings
// that car out again (at `startPoint` when set). One per scene.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class escolhercarro;

class CurrentVehicle : public engine::Behaviour {
  public:
    static constexpr const char* kVehicleKey = "carroatual";  // dealership index, 0 to 24
    static constexpr const char* kCarKey = "indentificador";  // chooser index

    // Per chooser index: the object that is on exactly while the player drives that car (its
    // camera rig), and the dealership vehicle the car is when no pick of this car was made.
    ObjectList drivers;
    engine::Array<int> vehicles;
    engine::Ref<escolhercarro> chooser;         // brings out the restored car
    engine::Ref<engine::Transform> startPoint;  // may be empty: the car stays where it stands

    void Update() override;

    static void Describe(engine::TypeBuilder<CurrentVehicle>& t);

  private:
    void Restore();
    void BecomeCurrent(int car);
    void Store();

    bool m_restored = false;
    int m_driving = -1;  // the chooser index driven now, -1 on foot or on another vehicle
};

}  // namespace game
