#include "game/jobs/testegasolina.hpp"

#include <algorithm>

#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void testegasolina::Describe(engine::TypeBuilder<testegasolina>& t) {
    t.Summary("A fuel station: fills the car standing at the pumps and charges for it.");
    t.Field("targetVehicle", &testegasolina::targetVehicle)
        .Field("refillSpeed", &testegasolina::refillSpeed)
        .Field("capacidade", &testegasolina::capacidade)
        .Field("litros", &testegasolina::litros);
}

namespace {
const engine::Registration<testegasolina> ktestegasolina("testegasolina");
}

void testegasolina::OnTriggerStay(engine::Collider& other) {
    const float dt = engine::Time::deltaTime();
    if (!targetVehicle && !litros) {
        if (engine::CarController* carro = other.GetComponentInParent<engine::CarController>()) {
            targetVehicle.Reset(carro);
            litros.Reset(carro);
        }
    }
    // No cap here: the car keeps its own tank within its capacity.
    if (engine::CarController* carro = targetVehicle.get()) carro->fuel += refillSpeed * dt;
    if (engine::CarController* carro = litros.get()) {
        // Free space is never negative, so a full tank can never pay the player on departure.
        capacidade = std::max(0.0f, carro->fuelCapacity - carro->fuel);
        if (carro->fuel <= kLitrosCobrados) DataGame::Result -= kPrecoPorSegundo * dt;
    }
}

// Only a car's departure is charged: the player walking out while the car fills pays nothing,
// and the car pays once, when it drives off.
void testegasolina::OnTriggerExit(engine::Collider& other) {
    if (!other.GetComponentInParent<engine::CarController>()) return;
    targetVehicle.Reset();
    litros.Reset();
    DataGame::Result -= kPrecoPorLitroLivre * capacidade;
    capacidade = 0.0f;
}

}  // namespace game
