/*
 * Runs one delivery from start to pay by switching scene objects on and off. trabalhar draws a
 * destination and a cargo, moves the trigger and GPS target there and shows them with the trailer;
 * completarentrega hides them all and adds the pay to the shared balance.
 */
#include "game/jobs/trabalharcarro.hpp"

#include "engine/core/registration.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void trabalharcarro::Describe(engine::TypeBuilder<trabalharcarro>& t) {
    t.Summary("The car delivery job: a cargo on a trailer to a random place, for pay.");
    t.Field("posicoesentregar", &trabalharcarro::posicoesentregar)
        .Field("CUBOENTREGA", &trabalharcarro::CUBOENTREGA)
        .Field("cargas", &trabalharcarro::cargas)
        .Field("irgps", &trabalharcarro::irgps)
        .Field("carretinha", &trabalharcarro::carretinha)
        .Field("preco", &trabalharcarro::preco)
        .Field("posicaopraentregar", &trabalharcarro::posicaopraentregar)
        .Field("cargasindex", &trabalharcarro::cargasindex)
        .Op("trabalhar", &trabalharcarro::trabalhar)
        .Op("completarentrega", &trabalharcarro::completarentrega);
}

namespace {
const engine::Registration<trabalharcarro> ktrabalharcarro("trabalharcarro");
}

// The destination is drawn before the cargo, so a seeded run always gives the same pair.
void trabalharcarro::trabalhar() {
    posicaopraentregar = DrawIndex(kDestinosEntrega);
    // Gives 0, 1 or 2, so cargas needs at least three entries.
    cargasindex = DrawIndex(kCargas);
    // The move comes before the switching on, so a trigger that was off does not appear at the
    // previous destination first.
    PlaceOnDestination(posicoesentregar, posicaopraentregar, CUBOENTREGA, irgps);
    CUBOENTREGA->SetActive(true);
    irgps->SetActive(true);
    carretinha->SetActive(true);
    cargas[cargasindex]->SetActive(true);
}

void trabalharcarro::completarentrega() {
    cargas[cargasindex]->SetActive(false);
    irgps->SetActive(false);
    CUBOENTREGA->SetActive(false);
    DataGame::Result += static_cast<float>(preco);
    carretinha->SetActive(false);
    // trabalhar only switches cargos on, so a start repeated before completion can leave two
    // showing; the sweep hides those as well as the current one.
    for (auto& carga : cargas)
        carga->SetActive(false);
}

}  // namespace game
