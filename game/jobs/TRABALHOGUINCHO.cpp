#include "game/jobs/TRABALHOGUINCHO.hpp"

#include "engine/core/registration.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void TRABALHOGUINCHO::Describe(engine::TypeBuilder<TRABALHOGUINCHO>& t) {
    t.Summary("The tow job: fetch a broken-down car and deliver it to the yard for pay.");
    t.Field("posicoesentregar", &TRABALHOGUINCHO::posicoesentregar)
        .Field("posicaobuscar", &TRABALHOGUINCHO::posicaobuscar)
        .Field("CUBOENTREGA", &TRABALHOGUINCHO::CUBOENTREGA)
        .Field("cubobuscar", &TRABALHOGUINCHO::cubobuscar)
        .Field("soms", &TRABALHOGUINCHO::soms)
        .Field("irgps", &TRABALHOGUINCHO::irgps)
        .Field("carrosguinchar", &TRABALHOGUINCHO::carrosguinchar)
        .Field("cargascarros", &TRABALHOGUINCHO::cargascarros)
        .Field("canvasguinchando", &TRABALHOGUINCHO::canvasguinchando)
        .Field("posicaopraentregar", &TRABALHOGUINCHO::posicaopraentregar)
        .Field("indexposicaobuscar", &TRABALHOGUINCHO::indexposicaobuscar)
        .Field("indexcarros", &TRABALHOGUINCHO::indexcarros)
        .Op("trabalharguincho", &TRABALHOGUINCHO::trabalharguincho)
        .Op("guinchar", &TRABALHOGUINCHO::guinchar)
        .Op("completarentrega", &TRABALHOGUINCHO::completarentrega);
}

namespace {
const engine::Registration<TRABALHOGUINCHO> kTRABALHOGUINCHO("TRABALHOGUINCHO");
}

void TRABALHOGUINCHO::Start() {
    SortearProximo();
}

// Off to the pick-up place: the trigger, the GPS target and the waiting car go there.
void TRABALHOGUINCHO::trabalharguincho() {
    engine::Ref<engine::SceneObject>& carro = carrosguinchar[indexcarros];
    if (engine::SceneObject* busca = PlaceAt(posicaobuscar, indexposicaobuscar)) {
        MoveTo(busca->transform().position(), cubobuscar, irgps, carro);
        carro->transform().SetRotation(busca->transform().rotation());
    }
    cubobuscar->SetActive(true);
    irgps->SetActive(true);
    carro->SetActive(true);
    soms->SetActive(false);
}

// The car is on the truck: the GPS target is switched off before it moves to the drop-off and
// on after, so whatever it carries starts again from the new place.
void TRABALHOGUINCHO::guinchar() {
    irgps->SetActive(false);
    canvasguinchando->SetActive(true);
    PlaceOnDestination(posicoesentregar, posicaopraentregar, CUBOENTREGA, irgps);
    cubobuscar->SetActive(false);
    CUBOENTREGA->SetActive(true);
    irgps->SetActive(true);
    cargascarros[indexcarros]->SetActive(true);
    carrosguinchar[indexcarros]->SetActive(false);
    soms->SetActive(false);
    StartRoutine(fecharcanvas());
}

void TRABALHOGUINCHO::completarentrega() {
    engine::Ref<engine::SceneObject>& carga = cargascarros[indexcarros];
    carga->SetActive(true);  // on and off at once: the loaded car's hooks run
    carga->SetActive(false);
    irgps->SetActive(false);
    soms->SetActive(true);
    CUBOENTREGA->SetActive(false);
    carga->SetActive(false);
    DataGame::Result += kPagamento;
    SortearProximo();
    soms->SetActive(true);
}

void TRABALHOGUINCHO::SortearProximo() {
    posicaopraentregar = DrawIndex(kEntregas);
    indexposicaobuscar = DrawIndex(kBuscas);
    indexcarros = DrawIndex(kCarros);
}

engine::Routine TRABALHOGUINCHO::fecharcanvas() {
    co_await engine::Wait(kPainelSegundos);
    canvasguinchando->SetActive(false);
}

}  // namespace game
