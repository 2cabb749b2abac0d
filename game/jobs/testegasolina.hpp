#pragma once
// A fuel station, on the station's trigger volume. While a car stays inside, its tank fills at
// `refillSpeed` litres a second and the player pays 10 a second as long as the tank holds 61
// litres or less; when the car leaves, the player pays 5 for every litre still free in the tank.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class CarController;
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class testegasolina : public engine::Behaviour {
  public:
    static constexpr float kLitrosCobrados = 61.0f;     // charged while filling up to this, litres
    static constexpr float kPrecoPorSegundo = 10.0f;    // charged per second of filling
    static constexpr float kPrecoPorLitroLivre = 5.0f;  // charged on departure per free litre

    engine::Ref<engine::CarController> targetVehicle;  // the car being filled; empty: none
    float refillSpeed = 1.0f;                          // litres per second of contact
    float capacidade = 0.0f;  // litres free in the measured tank at the last contact, never < 0
    engine::Ref<engine::CarController> litros;  // the car measured and charged for (the same)

    // One report per collider per physics step: a car with several colliders inside is filled
    // and charged once for each of them.
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<testegasolina>& t);
};

}  // namespace game
