#include "game/control/ENTRARCAR.hpp"

#include "engine/core/registration.hpp"

namespace game {

void ENTRARCAR::Describe(engine::TypeBuilder<ENTRARCAR>& t) {
    t.Summary("Shows a vehicle's enter button while the walking player stands beside it.");
    t.Field("ToDentro", &ENTRARCAR::ToDentro).Field("Canvas1", &ENTRARCAR::Canvas1);
}

namespace {
const engine::Registration<ENTRARCAR> kENTRARCAR("ENTRARCAR");
}  // namespace

void ENTRARCAR::OnDisable() {
    // At a scene load the panel may already be gone: nothing is left to hide then.
    if (engine::SceneObject* panel = Canvas1.get()) panel->SetActive(false);
}

}  // namespace game
