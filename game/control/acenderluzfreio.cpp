/*
 * Fetches the pedal component from the button's object once, then switches the lamps by its value
 * in every frame.
 */
#include "game/control/acenderluzfreio.hpp"

#include "engine/core/registration.hpp"

namespace game {

void acenderluzfreio::Describe(engine::TypeBuilder<acenderluzfreio>& t) {
    t.Summary("Lights the brake lamps while the brake pedal is pressed.");
    t.Field("luz", &acenderluzfreio::luz)
        .Field("freio", &acenderluzfreio::freio)
        .Field("btnfreio", &acenderluzfreio::btnfreio);
}

namespace {
const engine::Registration<acenderluzfreio> kacenderluzfreio("acenderluzfreio");
}  // namespace

void acenderluzfreio::Start() {
    // Replaces whatever freio held before; Update reads the pedal through it.
    freio.Reset(btnfreio->GetComponent<controlemobile>());
}

void acenderluzfreio::Update() {
    luz->SetActive(freio->input > 0.0f);
}

}  // namespace game
