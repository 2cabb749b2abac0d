/*
 * Describes the fields of one traffic entry to the engine and registers the type under its own
 * name.
 */
#include "game/traffic/Vehicles.hpp"

#include "engine/core/registration.hpp"

namespace game {

void Vehicles::Describe(engine::TypeBuilder<Vehicles>& t) {
    t.Field("vehicleTemplate", &Vehicles::vehicleTemplate)
        .Field("chanceInstantiate", &Vehicles::chanceInstantiate)
        .Field("minChance", &Vehicles::minChance);
}

namespace {
const engine::Registration<Vehicles> kVehicles("Vehicles");
}

}  // namespace game
