/*
 * Passes a destination on to the GPS together with the stored player; the GPS does the null
 * checks, so an empty player or destination is logged there and starts no trip.
 */
#include "game/gps/AtivarGPS.hpp"

#include "engine/core/registration.hpp"

namespace game {

void AtivarGPS::Describe(engine::TypeBuilder<AtivarGPS>& t) {
    t.Summary("Switches the GPS on from the player to a destination object given by the button.");
    t.Field("player", &AtivarGPS::player)
        .Field("gps", &AtivarGPS::gps)
        .Op("LigarGPS", &AtivarGPS::LigarGPS);
}

namespace {
const engine::Registration<AtivarGPS> kAtivarGPS("AtivarGPS");
}  // namespace

void AtivarGPS::LigarGPS(engine::SceneObject* destino) {
    gps->LigarGPS(player.get(), destino);
}

}  // namespace game
