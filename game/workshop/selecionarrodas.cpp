/*
 * Browses on one shared index, DataGame::RodasIndex, from which Update shows the four wheels.
 * Start loads it from stored settings, and the browse buttons step it together with rodaatual,
 * which picks the price and the number. Fit copies the shared index into rodausando and stores it;
 * leaving copies rodausando back, which undoes the browsing.
 */
#include "game/workshop/selecionarrodas.hpp"

#include "engine/core/registration.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/state/DataGame.hpp"
#include "game/workshop/shop_steps.hpp"

namespace game {

void selecionarrodas::Start() {
    // The shared wheel index: with several shops in a scene the last one to start sets it.
    DataGame::RodasIndex = engine::StoredSettings::GetInt(keydasrodasdocarro);
    WireButtons();
}

void selecionarrodas::Update() {
    // Compared anew each frame, so no button handler has to switch the buy button: Fit hides it
    // simply by making the two indices equal.
    comprar->gameObject().SetActive(rodausando != DataGame::RodasIndex);
    m_model.Show(modelorodas, static_cast<float>(rodaatual));
    // Without an entry for this index the price text keeps its last value.
    if (const float* price = EntryAt(valoresrodas, rodaatual))
        m_price.Show(mostrarvalorrodas, *price);
    // One index serves the four lists, so a model's wheels must sit at the same position in each
    // of them.
    ShowOnly(direitafrente, DataGame::RodasIndex);
    ShowOnly(esquerdafrente, DataGame::RodasIndex);
    ShowOnly(direitatras, DataGame::RodasIndex);
    ShowOnly(esquerdatras, DataGame::RodasIndex);
}

void selecionarrodas::entraar() {
    shop::Open(paneloficina, panelrodas);
    // Start and saiir set only the shared index, so both fields are brought into line with it on
    // entering. With 2 stored, both become 2, and browsing starts from the fitted model's price
    // with the buy button hidden.
    rodaatual = DataGame::RodasIndex;
    rodausando = DataGame::RodasIndex;
}

void selecionarrodas::Proximo() {
    shop::Next(DataGame::RodasIndex, quantidadederodas);
    // Same bounds as the shared index, so the pair stays equal: with quantidadederodas at 4, a
    // press at 4 leaves both at 4.
    shop::Next(rodaatual, quantidadederodas);
}

void selecionarrodas::Anterior() {
    shop::Previous(DataGame::RodasIndex);
    shop::Previous(rodaatual);
}

void selecionarrodas::coomprar() {
    // Priced by rodaatual, while Fit stores the shared index; the two must match for the player to
    // get the model paid for.
    Buy(valoresrodas, rodaatual, panelrodas);
}

void selecionarrodas::anuncio() {
    GrantForAd();
}

// The wheels shown become the fitted ones and are stored.
void selecionarrodas::Fit() {
    // saiir restores this value, so setting it is what lets the new wheels outlast leaving the
    // shop.
    rodausando = DataGame::RodasIndex;
    shop::StoreChoice(*this, keydasrodasdocarro, DataGame::RodasIndex);
}

void selecionarrodas::saiir() {
    // With 1 fitted and 3 browsed, the shared index returns to 1 and the next Update shows those
    // wheels again; rodaatual stays at 3 until the shop is entered.
    DataGame::RodasIndex = rodausando;  // a browsed model that was not bought is dropped
    shop::Close(paneloficina, panelrodas);
}

void selecionarrodas::Describe(engine::TypeBuilder<selecionarrodas>& t) {
    t.Summary("The wheel shop: browse, buy or take for an ad the car's wheels, kept per car.");
    t.Base<WorkshopShop>()
        .Field("keydasrodasdocarro", &selecionarrodas::keydasrodasdocarro)
        .Field("direitafrente", &selecionarrodas::direitafrente)
        .Field("esquerdafrente", &selecionarrodas::esquerdafrente)
        .Field("direitatras", &selecionarrodas::direitatras)
        .Field("esquerdatras", &selecionarrodas::esquerdatras)
        .Field("quantidadederodas", &selecionarrodas::quantidadederodas)
        .Field("valoresrodas", &selecionarrodas::valoresrodas)
        .Field("mostrarvalorrodas", &selecionarrodas::mostrarvalorrodas)
        .Field("modelorodas", &selecionarrodas::modelorodas)
        .Field("rodaatual", &selecionarrodas::rodaatual)
        .Field("rodausando", &selecionarrodas::rodausando)
        .Field("panelrodas", &selecionarrodas::panelrodas);
}

namespace {
const engine::Registration<selecionarrodas> kselecionarrodas("selecionarrodas");
}

}  // namespace game
