/*
 * Moves the object it sits on to one of three configured poses and takes that pose's fee from the
 * shared balance. The three public operations differ only in the position, rotation and fee they
 * pass to Rebocar, which does the work at once.
 */
#include "game/jobs/guincho.hpp"

#include "engine/core/registration.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void guincho::Describe(engine::TypeBuilder<guincho>& t) {
    t.Summary(
        "The car's tow service: moves the car home, to the jobs or to the fuel station for a fee.");
    t.Field("posiinicial", &guincho::posiinicial)
        .Field("rotacaoinicial", &guincho::rotacaoinicial)
        .Field("valorguincho", &guincho::valorguincho)
        .Field("posiiniciale", &guincho::posiiniciale)
        .Field("rotacaoiniciale", &guincho::rotacaoiniciale)
        .Field("valorguinchoe", &guincho::valorguinchoe)
        .Field("posiinicialg", &guincho::posiinicialg)
        .Field("rotacaoinicialg", &guincho::rotacaoinicialg)
        .Field("valorguinchog", &guincho::valorguinchog)
        .Op("Setguinchar", &guincho::Setguinchar)
        .Op("Setemprego", &guincho::Setemprego)
        .Op("Setgasolina", &guincho::Setgasolina);
}

namespace {
const engine::Registration<guincho> kguincho("guincho");
}

void guincho::Rebocar(engine::Vec3 posicao, engine::Vec3 euler, float valor) {
    transform().SetPosition(posicao);
    transform().SetEulerAngles(euler);
    // The balance may go below zero: 100 with a fee of 250 leaves -150.
    DataGame::Result -= valor;
}

}  // namespace game
