#include "game/gps/AtivarGPS.hpp"

namespace game {

void AtivarGPS::Describe(engine::TypeBuilder<AtivarGPS>& t) {
    t.Field("player", &AtivarGPS::player)
        .Field("gps", &AtivarGPS::gps)
        .Op("LigarGPS", &AtivarGPS::LigarGPS);
}

static const engine::Registration<AtivarGPS> kReg("AtivarGPS");

void AtivarGPS::LigarGPS(engine::SceneObject* destino) {
    gps->LigarGPS(player.get(), destino);
}

}  // namespace game
