/*
 * Starts one preset trip by a delayed call to LoadGPS, which hands both ends to the GPS as they
 * are at that moment.
 */
#include "game/gps/ExemploGPS.hpp"

#include "engine/core/registration.hpp"

namespace game {

void ExemploGPS::Describe(engine::TypeBuilder<ExemploGPS>& t) {
    t.Summary(
        "A fixed trip from one object to another: switches the GPS on for it (the GPS menu's "
        "places).");
    t.Field("origem", &ExemploGPS::origem)
        .Field("destino", &ExemploGPS::destino)
        .Field("gps", &ExemploGPS::gps)
        .Op("LoadGPS", &ExemploGPS::LoadGPS);
}

namespace {
const engine::Registration<ExemploGPS> kExemploGPS("ExemploGPS");
}  // namespace

void ExemploGPS::Start() {
    // Without the delay LigarGPS could come before the GPS's own Start and be refused.
    Invoke("LoadGPS", 2.0f);
}

void ExemploGPS::LoadGPS() {
    gps->LigarGPS(origem.get(), destino.get());
}

}  // namespace game
