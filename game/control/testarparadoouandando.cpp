/*
 * Polls the car's speed each frame and hides the component's own object above the threshold. The
 * check lives on the object it switches, so hiding the hint also ends the polling until something
 * else activates the object again.
 */
#include "game/control/testarparadoouandando.hpp"

#include "engine/core/registration.hpp"

namespace game {

void testarparadoouandando::Describe(engine::TypeBuilder<testarparadoouandando>& t) {
    t.Summary("Hides its own object (the driving hint) once the car moves.");
    t.Field("km", &testarparadoouandando::km);
}

namespace {
const engine::Registration<testarparadoouandando> ktestarparadoouandando("testarparadoouandando");
}  // namespace

void testarparadoouandando::Update() {
    const engine::CarDashboard* dashboard = km.get();
    if (!dashboard) {
        km.ReportIfEmpty();  // the object keeps its state
        return;
    }
    if (dashboard->speed > kMovingSpeed) gameObject().SetActive(false);
    if (dashboard->speed < kMovingSpeed) gameObject().SetActive(true);
}

}  // namespace game
