#include "game/control/testarparadoouandando.hpp"

namespace game {

void testarparadoouandando::Describe(engine::TypeBuilder<testarparadoouandando>& t) {
    t.Field("km", &testarparadoouandando::km);
}

static const engine::Registration<testarparadoouandando> kReg("testarparadoouandando");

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
