/*
 * Shows the wheels that belong to the shared index in DataGame and lets two buttons page that
 * index. The buttons change only the number; Update reads it each frame and switches the wheel
 * objects, so a change made elsewhere shows up as well.
 */
#include "game/workshop/SelecaoRodas.hpp"

#include "engine/core/registration.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void SelecaoRodas::Start() {
    Wire(BotaoProximo, *this, &SelecaoRodas::Proximo);
    Wire(BotaoAnterior, *this, &SelecaoRodas::Anterior);
}

void SelecaoRodas::Update() {
    const int k = DataGame::RodasIndex;
    const bool isModel = k >= 0 && k < kModels;
    // An index that is no model (another shop's wider list) shows entry k alone, if there is one.
    for (int entry = 0; entry < Rodas.size(); ++entry) {
        // Integer division groups the entries by four: for k = 3, entries 12 to 15 give 3 and are
        // shown, while 16 gives 4 and is hidden. A negative k matches no entry, so every wheel is
        // off.
        const bool shown = isModel ? entry / kWheelsPerModel == k : entry == k;
        Rodas[entry]->SetActive(shown);
    }
}

void SelecaoRodas::Proximo() {
    if (DataGame::RodasIndex <= kModels - 2) DataGame::RodasIndex += 1;  // at most 13
}

// Stops at 0 without wrapping round to the last model.
void SelecaoRodas::Anterior() {
    if (DataGame::RodasIndex >= 1) DataGame::RodasIndex -= 1;
}

void SelecaoRodas::Describe(engine::TypeBuilder<SelecaoRodas>& t) {
    t.Summary(
        "A free wheel catalogue: shows one of 14 wheel models on a car, with its own browse "
        "buttons.");
    t.Field("Rodas", &SelecaoRodas::Rodas)
        .Field("BotaoProximo", &SelecaoRodas::BotaoProximo)
        .Field("BotaoAnterior", &SelecaoRodas::BotaoAnterior)
        .Op("Proximo", &SelecaoRodas::Proximo)
        .CalledBy("its `BotaoProximo` button, wired on its first frame")
        .Op("Anterior", &SelecaoRodas::Anterior)
        .CalledBy("its `BotaoAnterior` button, wired on its first frame");
}

namespace {
const engine::Registration<SelecaoRodas> kSelecaoRodas("SelecaoRodas");
}

}  // namespace game
