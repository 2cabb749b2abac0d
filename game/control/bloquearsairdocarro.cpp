#include "game/control/bloquearsairdocarro.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void bloquearsairdocarro::Describe(engine::TypeBuilder<bloquearsairdocarro>& t) {
    t.Summary("A zone where the player cannot get out of the car (the workshop bay).");
    t.Field("scriptsair", &bloquearsairdocarro::scriptsair);
}

namespace {
const engine::Registration<bloquearsairdocarro> kbloquearsairdocarro("bloquearsairdocarro");
}  // namespace

void bloquearsairdocarro::OnTriggerEnter(engine::Collider& other) {
    // The vehicle is remembered whatever the collider's tag; only "Player" blocks.
    if (entraresaircarro* found = other.gameObject().GetComponentInParent<entraresaircarro>())
        scriptsair.Reset(found);
    if (other.CompareTag("Player")) SetExitResponsive(false);
}

void bloquearsairdocarro::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) SetExitResponsive(true);
}

void bloquearsairdocarro::OnDisable() {
    SetExitResponsive(true);
}

void bloquearsairdocarro::SetExitResponsive(bool responsive) {
    // A zone that has not seen a vehicle yet does nothing; at a scene load the vehicle or its
    // button may already be gone.
    entraresaircarro* vehicle = scriptsair.get();
    if (!vehicle) return;
    if (engine::Button* exit = vehicle->botaosaircarro.get()) exit->SetEnabled(responsive);
}

}  // namespace game
