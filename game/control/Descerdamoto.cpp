/*
 * Compares the bike's speed value with a fixed limit in every frame and switches the exit button's
 * object to match.
 */
#include "game/control/Descerdamoto.hpp"

#include "engine/core/registration.hpp"

namespace game {

void Descerdamoto::Describe(engine::TypeBuilder<Descerdamoto>& t) {
    t.Summary("Shows the motorcycle's exit button only while it is slow enough to get off.");
    t.Field("velocimetro", &Descerdamoto::velocimetro).Field("botaosair", &Descerdamoto::botaosair);
}

namespace {
const engine::Registration<Descerdamoto> kDescerdamoto("Descerdamoto");
}  // namespace

void Descerdamoto::Update() {
    const engine::MotorcycleController* bike = velocimetro.get();
    if (!bike) {
        velocimetro.ReportIfEmpty();  // the button keeps its state
        return;
    }
    // At 2.7 per m/s the limit is about 0.74 m/s; exactly 2.0 still shows the button.
    botaosair->SetActive(bike->speedValue() <= kExitSpeedValue);
}

}  // namespace game
