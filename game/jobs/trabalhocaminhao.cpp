/*
 * Runs the truck delivery by showing one body and one load out of three each. The public start
 * operations pass their pair of fields to Trabalhar, which draws the destination, sets the models
 * and places the trigger and GPS target. completarentrega ends the job and adds the fixed pay to
 * the shared balance.
 */
#include "game/jobs/trabalhocaminhao.hpp"

#include "engine/core/registration.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void trabalhocaminhao::Describe(engine::TypeBuilder<trabalhocaminhao>& t) {
    t.Summary("The truck jobs: three loads and bodies to a random place, for pay.");
    t.Field("posicoesentregar", &trabalhocaminhao::posicoesentregar)
        .Field("CUBOENTREGA", &trabalhocaminhao::CUBOENTREGA)
        .Field("soms", &trabalhocaminhao::soms)
        .Field("irgps", &trabalhocaminhao::irgps)
        .Field("cargabau", &trabalhocaminhao::cargabau)
        .Field("cargagas", &trabalhocaminhao::cargagas)
        .Field("cargablocos", &trabalhocaminhao::cargablocos)
        .Field("chassisbau", &trabalhocaminhao::chassisbau)
        .Field("chassismadeira", &trabalhocaminhao::chassismadeira)
        .Field("chassisferro", &trabalhocaminhao::chassisferro)
        .Field("posicaopraentregar", &trabalhocaminhao::posicaopraentregar)
        .Op("trabalharbau", &trabalhocaminhao::trabalharbau)
        .Op("trabalharCARROCERIA", &trabalhocaminhao::trabalharCARROCERIA)
        .Op("trabalharcacamba", &trabalhocaminhao::trabalharcacamba)
        .Op("completarentrega", &trabalhocaminhao::completarentrega);
}

namespace {
const engine::Registration<trabalhocaminhao> ktrabalhocaminhao("trabalhocaminhao");
}

// The arguments serve as identities: the loops compare their addresses with those of the
// component's own fields. They must therefore be passed by reference from those fields, since a
// copy would match nothing and switch every model off. For trabalharbau, chassisbau and cargabau
// match and the other four go off.
void trabalhocaminhao::Trabalhar(const engine::Ref<engine::SceneObject>& chassis,
                                 const engine::Ref<engine::SceneObject>& carga) {
    soms->SetActive(false);
    posicaopraentregar = DrawIndex(kDestinosEntrega);
    // Bodies first, then loads, each in its field order: only the chosen pair stays on.
    for (engine::Ref<engine::SceneObject>* body : {&chassisbau, &chassismadeira, &chassisferro})
        (*body)->SetActive(body == &chassis);
    for (engine::Ref<engine::SceneObject>* load : {&cargabau, &cargagas, &cargablocos})
        (*load)->SetActive(load == &carga);
    // The trigger and GPS target are moved while still off on a fresh start, so they come on at
    // the new destination.
    PlaceOnDestination(posicoesentregar, posicaopraentregar, CUBOENTREGA, irgps);
    CUBOENTREGA->SetActive(true);
    irgps->SetActive(true);
}

void trabalhocaminhao::completarentrega() {
    // The running variant is not remembered, so all three loads are switched off.
    cargabau->SetActive(false);
    cargagas->SetActive(false);
    cargablocos->SetActive(false);
    irgps->SetActive(false);
    soms->SetActive(true);
    CUBOENTREGA->SetActive(false);
    DataGame::Result += kPagamento;
}

}  // namespace game
