/*
 * Polls the car's dashboard each frame and sets the button from the current speed alone, so a
 * change made to the button elsewhere lasts only until the next update with a dashboard.
 */
#include "game/control/descerdocarro.hpp"

#include "engine/core/registration.hpp"

namespace game {

void descerdocarro::Describe(engine::TypeBuilder<descerdocarro>& t) {
    t.Summary("Shows the car's exit button only while the car is slow enough to get out.");
    t.Field("botaosair", &descerdocarro::botaosair)
        .Field("velocimetro", &descerdocarro::velocimetro);
}

namespace {
const engine::Registration<descerdocarro> kdescerdocarro("descerdocarro");
}  // namespace

void descerdocarro::Update() {
    const engine::CarDashboard* dashboard = velocimetro.get();
    if (!dashboard) {
        velocimetro.ReportIfEmpty();  // the button keeps its state
        return;
    }
    // A speed of 4.0 still shows the button, 4.1 hides it.
    botaosair->SetActive(dashboard->speed <= kExitSpeed);
}

}  // namespace game
