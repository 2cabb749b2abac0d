/*
 * Moves the motorcycle onto a marker's pose and takes a fixed fee from the shared balance. Both
 * public operations pass their marker to Rebocar, which checks first, then moves, then charges.
 */
#include "game/jobs/guinchomoto.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void guinchomoto::Describe(engine::TypeBuilder<guinchomoto>& t) {
    t.Summary("The motorcycle's tow service: to the fuel station or home for a fee.");
    t.Field("player", &guinchomoto::player)
        .Field("posicaoposto", &guinchomoto::posicaoposto)
        .Field("posicaocasaicicial", &guinchomoto::posicaocasaicicial)
        .Op("irposto", &guinchomoto::irposto)
        .Op("ircasa", &guinchomoto::ircasa);
}

namespace {
const engine::Registration<guinchomoto> kguinchomoto("guinchomoto");
}

// A tow that cannot happen (no motorcycle or no marker in the scene) costs nothing.
void guinchomoto::Rebocar(engine::Ref<engine::SceneObject>& marcador) {
    engine::SceneObject& moto = *player;
    engine::SceneObject& destino = *marcador;
    // Both objects are checked before the first change, so a missing marker cannot leave the
    // motorcycle half moved or the player charged for nothing.
    if (moto.IsNullObject() || destino.IsNullObject()) return;
    moto.transform().SetPosition(destino.transform().position());
    moto.transform().SetRotation(destino.transform().rotation());
    DataGame::Result -= kTaxa;
}

}  // namespace game
