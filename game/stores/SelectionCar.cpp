/*
 * Runs the dealership from one browsing index, DataGame::SelectionIndexCar. Proximo, Anterior and
 * Comprar change only shared state and a panel or two; Update then redraws the screen from that
 * state and stores the ownership flags. Vehicle numbers count from 1, while the arrays and the
 * browsing index count from 0. selecionarcarros copies the browsed index to carroatual, the pick
 * that CurrentVehicle stores.
 */
#include "game/stores/SelectionCar.hpp"

#include <array>
#include <string>
#include <utility>

#include "engine/core/registration.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/state/DataGame.hpp"

namespace game {

namespace {

// "Carro1" ... "Carro25", made once: the flags are written every frame.
const std::array<std::string, SelectionCar::kVehicles>& OwnershipKeys() {
    // Built on the first call and kept for the whole run; the key for vehicle n sits at n - 1, so
    // "Carro7" is at index 6.
    static const auto keys = [] {
        std::array<std::string, SelectionCar::kVehicles> k;
        for (int n = 1; n <= SelectionCar::kVehicles; ++n)
            k[n - 1] = "Carro" + std::to_string(n);
        return k;
    }();
    return keys;
}

}  // namespace

// -1 means that no vehicle is picked; CurrentVehicle tests for a negative value before it stores
// anything.
int SelectionCar::carroatual = -1;

void SelectionCar::ResetStatics() {
    carroatual = -1;
}

void SelectionCar::Start() {
    DataGame::Carro1Float = 1.0f;  // vehicle 1 is owned from the start
}

void SelectionCar::Update() {
    const int i = DataGame::SelectionIndexCar;
    ShowOnly(painelbotoes, i);
    for (int n = 1; n <= kVehicles; ++n)
        engine::StoredSettings::SetFloat(OwnershipKeys()[n - 1], DataGame::CarroFloat(n));
    ShowOnly(Veiculos, i);
    BotaoAnterior->SetActive(i != 0);
    // The button is hidden when the index equals QuantidadeVeiculos, so that field works as the
    // last index to browse to, not as a count: 24 stops at the 25th vehicle.
    BotaoProximo->SetActive(QuantidadeVeiculos != static_cast<float>(i));
    // Only exactly 1.0 counts as owned. The cached flag is set here but not cleared, so putting
    // the float back to 0 does not end ownership on this screen.
    for (int n = 1; n <= kVehicles; ++n)
        if (DataGame::CarroFloat(n) == 1.0f) DataGame::CarroOwned(n) = true;
    ShowOnly(BotoesComprar, i);
    if (const float* price = EntryAt(ValorCarros, i)) m_price.Show(ValorVeiculos, *price);
    // Reads the flag that the loop above may have just set, so the panel goes away in the same
    // frame in which vehicle 7 is found to be owned.
    if (DataGame::Carro7) panelganharcarro->SetActive(false);
    // Must follow ShowOnly on BotoesComprar, so that an owned vehicle's buy button ends the frame
    // hidden even when it is the one being browsed.
    for (int n = 1; n <= kVehicles; ++n) {
        if (!DataGame::CarroOwned(n)) continue;
        BotaoComeçar[n - 1]->SetActive(true);
        BotoesComprar[n - 1]->SetActive(false);
    }
}

// The index moves first, so the panel to hide is the one before it: going from 3 to 4 hides panel
// 3. The range is not checked here; the caller must have a next vehicle to go to.
void SelectionCar::Proximo() {
    DataGame::SelectionIndexCar += 1;
    painelbotoes[DataGame::SelectionIndexCar - 1]->SetActive(false);
}

void SelectionCar::Anterior() {
    DataGame::SelectionIndexCar -= 1;
    painelbotoes[DataGame::SelectionIndexCar + 1]->SetActive(false);
}

// Takes a vehicle number from 1. With 5000 in hand and a price of 5000, the money drops to 0 and
// the flag becomes 1.0; the next Update stores it and swaps the buttons.
void SelectionCar::Comprar(int vehicle) {
    // A missing price buys nothing: read as 0 it would give the vehicle away.
    const float* price = EntryAt(ValorCarros, vehicle - 1);
    if (!price) return;
    if (DataGame::Result >= *price) {  // an equal amount is enough
        DataGame::Result -= *price;
        DataGame::CarroFloat(vehicle) = 1.0f;
    } else {
        DinheiroInsuficiente[vehicle - 1]->SetActive(true);
    }
}

// Gives the vehicle without touching the money; Update does the rest, as after a purchase.
void SelectionCar::ganharVeiculo7() {
    DataGame::Carro7Float = 1.0f;
}

void SelectionCar::selecionarcarros() {
    if (AdManager* manager = AdManager::Dev.get()) manager->BannerView();
    carroatual = DataGame::SelectionIndexCar;
    ads->InterCaller();
}

namespace {

// The fold registers one operation for each N, from ComprarVeiculo1 for N = 0 to ComprarVeiculo25
// for N = 24. The vehicle number is a template argument, so each operation needs no parameter.
template <int... N>
void DescribePurchases(engine::TypeBuilder<SelectionCar>& t, std::integer_sequence<int, N...>) {
    (t.Op("ComprarVeiculo" + std::to_string(N + 1), &SelectionCar::ComprarVeiculo<N + 1>), ...);
}

}  // namespace

void SelectionCar::Describe(engine::TypeBuilder<SelectionCar>& t) {
    t.Summary("The dealership: browse, buy and pick one of 25 vehicles, and keep which are owned.");
    t.Field("BotaoProximo", &SelectionCar::BotaoProximo)
        .Field("BotaoAnterior", &SelectionCar::BotaoAnterior)
        .Field("Veiculos", &SelectionCar::Veiculos)
        .Field("painelbotoes", &SelectionCar::painelbotoes)
        .Field("BotoesComprar", &SelectionCar::BotoesComprar)
        .Field("DinheiroInsuficiente", &SelectionCar::DinheiroInsuficiente)
        .Field("DesejaComrpar", &SelectionCar::DesejaComrpar)
        .Field("ValorCarros", &SelectionCar::ValorCarros)
        .Field("BotaoComeçar", &SelectionCar::BotaoComeçar)
        .Field("QuantidadeVeiculos", &SelectionCar::QuantidadeVeiculos)
        .Field("ValorVeiculos", &SelectionCar::ValorVeiculos)
        .Field("panelganharcarro", &SelectionCar::panelganharcarro)
        .Field("ads", &SelectionCar::ads)
        .Op("Proximo", &SelectionCar::Proximo)
        .Op("Anterior", &SelectionCar::Anterior)
        .Op("ganharVeiculo7", &SelectionCar::ganharVeiculo7)
        .Op("selecionarcarros", &SelectionCar::selecionarcarros);
    // The sequence is built from kVehicles, so the number of purchase operations follows that
    // constant.
    DescribePurchases(t, std::make_integer_sequence<int, kVehicles>{});
}

namespace {
const engine::Registration<SelectionCar> kSelectionCar("SelectionCar");
}

}  // namespace game
