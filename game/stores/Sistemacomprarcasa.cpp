/*
 * Keeps ownership of one house as the number in casas[0] and derives the scene from it. Start
 * loads the number, Update sets the buy point and the entry point from it on each frame, and
 * compracasa0 changes only the number and its stored copy. A purchase therefore becomes visible at
 * the next Update, with no scene switching in the purchase itself.
 */
#include "game/stores/Sistemacomprarcasa.hpp"

#include "engine/core/registration.hpp"
#include "engine/settings/stored_settings.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void Sistemacomprarcasa::Start() {
    casas[0] = engine::StoredSettings::GetInt("casa0");
}

void Sistemacomprarcasa::Update() {
    const bool owned = casas[0] == 1;
    cubocomprarcasa[0]->SetActive(!owned);
    cubosentrarcasa[0]->SetActive(owned);
}

void Sistemacomprarcasa::compracasa0() {
    // With no entry 0 in the price list the step ends here, before the refusal canvas could show.
    const int* price = EntryAt(valores, 0);
    if (!price) return;
    if (DataGame::Result >= static_cast<float>(*price)) {  // reached: money is not charged
        casas[0] = 1;
        engine::StoredSettings::SetInt("casa0", 1);
        return;
    }
    Canvasdinheiroinsufuciente->SetActive(true);
    // A house once owned is never taken back by a later refused purchase.
    if (casas[0] == 1) return;
    // Only the exact value 1 counts as owned, so a refusal also turns any other loaded number into
    // a plain 0.
    casas[0] = 0;
    engine::StoredSettings::SetInt("casa0", 0);
}

void Sistemacomprarcasa::Describe(engine::TypeBuilder<Sistemacomprarcasa>& t) {
    t.Summary("The house for sale: buys it and opens its door once owned.");
    t.Field("cubocomprarcasa", &Sistemacomprarcasa::cubocomprarcasa)
        .Field("valores", &Sistemacomprarcasa::valores)
        .Field("cubosentrarcasa", &Sistemacomprarcasa::cubosentrarcasa)
        .Field("casas", &Sistemacomprarcasa::casas)
        .Field("Canvasdinheiroinsufuciente", &Sistemacomprarcasa::Canvasdinheiroinsufuciente)
        .Op("compracasa0", &Sistemacomprarcasa::compracasa0);
}

namespace {
const engine::Registration<Sistemacomprarcasa> kSistemacomprarcasa("Sistemacomprarcasa");
}

}  // namespace game
