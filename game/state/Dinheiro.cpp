/*
 * Polls the shared money total in DataGame::Result, puts it on screen as currency and writes it to
 * the stored settings. The payment methods change nothing but that static, so they touch neither
 * the label nor the store; the next Update carries the new amount to both.
 */
#include "game/state/Dinheiro.hpp"

#include "engine/core/input.hpp"
#include "engine/core/registration.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/text/text_format.hpp"
#include "engine/ui/text.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void Dinheiro::Update() {
    const float money = DataGame::Result;
    // m_shown starts at 0, so without m_hasShown a starting balance of 0 would count as already
    // shown and the label would get an empty text.
    if (!m_hasShown || money != m_shown) {
        m_text = engine::FormatCurrency(money);
        m_shown = money;
        m_hasShown = true;
    }
    MoneyUI->SetText(m_text);
    // Written before the keys below are read, so an amount they change is shown and stored in the
    // next Update.
    engine::StoredSettings::SetFloat("Dinheiro", DataGame::Result);
    // The developer's money keys: a player's game (the setting off) never has them.
    const bool e = engine::Input::GetKeyDown(engine::Key::E);
    const bool t = engine::Input::GetKeyDown(engine::Key::T);
    // The key test comes first, so the setting is looked up only on a frame with a press. Both
    // keys in one frame both apply: +10000 and -1000000 give -990000.
    if ((e || t) && engine::GameSettings::GetBool(kMoneyKeysSetting)) {
        if (e) DataGame::Result += 10000;
        if (t) DataGame::Result -= 1000000;
    }
}

void Dinheiro::DINHEIROPOW() {
    DataGame::Result += 35000;
}
void Dinheiro::VIAGEMpraia() {
    DataGame::Result += 3500;
}
void Dinheiro::VIAGEMloja() {
    DataGame::Result += 3400;
}
void Dinheiro::VIAGEMposto() {
    DataGame::Result += 3200;
}
// The balance is not compared with the cost, here or in the other payments: 1000 becomes -200.
void Dinheiro::lojadesom() {
    DataGame::Result -= 1200;
}
void Dinheiro::oficina() {
    DataGame::Result -= 1500;
}
void Dinheiro::ANUNCIO500() {
    DataGame::Result += 50;
}
void Dinheiro::ONIBUSQUEBRADO() {
    DataGame::Result += 300;
}
void Dinheiro::VIAGEM4900() {
    DataGame::Result += 4900;
}
void Dinheiro::AGUA1() {
    DataGame::Result -= 2;
}
void Dinheiro::GASOLINA() {
    DataGame::Result -= 125;
}
void Dinheiro::CAPA50() {
    DataGame::Result -= 50;
}
void Dinheiro::CELULAR() {
    DataGame::Result -= 400;
}
void Dinheiro::PEDAGIO130() {
    DataGame::Result -= 130;
}

// Scenes bind to these strings, so renaming one breaks the scenes that use it.
void Dinheiro::Describe(engine::TypeBuilder<Dinheiro>& t) {
    t.Summary(
        "The money display: shows and stores the money; its fixed payment operations are the "
        "tolls, fares and counters.");
    t.Field("MoneyUI", &Dinheiro::MoneyUI)
        .Op("DINHEIROPOW", &Dinheiro::DINHEIROPOW)
        .Op("VIAGEMpraia", &Dinheiro::VIAGEMpraia)
        .Op("VIAGEMloja", &Dinheiro::VIAGEMloja)
        .Op("VIAGEMposto", &Dinheiro::VIAGEMposto)
        .Op("lojadesom", &Dinheiro::lojadesom)
        .Op("oficina", &Dinheiro::oficina)
        .Op("ANUNCIO500", &Dinheiro::ANUNCIO500)
        .Op("ONIBUSQUEBRADO", &Dinheiro::ONIBUSQUEBRADO)
        .Op("VIAGEM4900", &Dinheiro::VIAGEM4900)
        .Op("AGUA1", &Dinheiro::AGUA1)
        .Op("GASOLINA", &Dinheiro::GASOLINA)
        .Op("CAPA50", &Dinheiro::CAPA50)
        .Op("CELULAR", &Dinheiro::CELULAR)
        .Op("PEDAGIO130", &Dinheiro::PEDAGIO130);
}

namespace {
const engine::Registration<Dinheiro> kDinheiro("Dinheiro");
}

}  // namespace game
