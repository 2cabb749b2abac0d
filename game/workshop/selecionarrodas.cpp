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
    Wire(entrar, *this, &selecionarrodas::entraar);
    Wire(BotaoProximo, *this, &selecionarrodas::Proximo);
    Wire(BotaoAnterior, *this, &selecionarrodas::Anterior);
    Wire(comprar, *this, &selecionarrodas::coomprar);
    Wire(btnsimanuncio, *this, &selecionarrodas::anuncio);
    Wire(sair, *this, &selecionarrodas::saiir);
}

void selecionarrodas::Update() {
    comprar->gameObject().SetActive(rodausando != DataGame::RodasIndex);
    m_model.Show(modelorodas, static_cast<float>(rodaatual));
    if (const float* price = EntryAt(valoresrodas, rodaatual))
        m_price.Show(mostrarvalorrodas, *price);
    ShowOnly(direitafrente, DataGame::RodasIndex);
    ShowOnly(esquerdafrente, DataGame::RodasIndex);
    ShowOnly(direitatras, DataGame::RodasIndex);
    ShowOnly(esquerdatras, DataGame::RodasIndex);
}

void selecionarrodas::entraar() {
    shop::Open(paneloficina, panelrodas);
    rodaatual = DataGame::RodasIndex;
    rodausando = DataGame::RodasIndex;
}

void selecionarrodas::Proximo() {
    shop::Next(DataGame::RodasIndex, quantidadederodas);
    shop::Next(rodaatual, quantidadederodas);
}

void selecionarrodas::Anterior() {
    shop::Previous(DataGame::RodasIndex);
    shop::Previous(rodaatual);
}

void selecionarrodas::coomprar() {
    const float* price = EntryAt(valoresrodas, rodaatual);
    if (!price) return;  // no price, no sale: read as 0 it would give the wheel away
    if (!shop::PayAbove(*price)) {
        DinheiroInsuficiente->SetActive(true);
        return;
    }
    shop::Open(paneloficina, panelrodas);  // the shop stays open
    rodausando = DataGame::RodasIndex;
    shop::StoreChoice(*this, keydasrodasdocarro, DataGame::RodasIndex);
}

void selecionarrodas::anuncio() {
    shop::RequestAd(ads, DinheiroInsuficiente);
    rodausando = DataGame::RodasIndex;
    shop::StoreChoice(*this, keydasrodasdocarro, DataGame::RodasIndex);
}

void selecionarrodas::saiir() {
    DataGame::RodasIndex = rodausando;  // a browsed model that was not bought is dropped
    shop::Close(paneloficina, panelrodas);
}

void selecionarrodas::Describe(engine::TypeBuilder<selecionarrodas>& t) {
    t.Field("keydasrodasdocarro", &selecionarrodas::keydasrodasdocarro)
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
        .Field("panelrodas", &selecionarrodas::panelrodas)
        .Field("paneloficina", &selecionarrodas::paneloficina)
        .Field("DinheiroInsuficiente", &selecionarrodas::DinheiroInsuficiente)
        .Field("BotaoProximo", &selecionarrodas::BotaoProximo)
        .Field("BotaoAnterior", &selecionarrodas::BotaoAnterior)
        .Field("comprar", &selecionarrodas::comprar)
        .Field("sair", &selecionarrodas::sair)
        .Field("entrar", &selecionarrodas::entrar)
        .Field("btnsimanuncio", &selecionarrodas::btnsimanuncio)
        .Field("ads", &selecionarrodas::ads)
        .Op("entraar", &selecionarrodas::entraar)
        .Op("Proximo", &selecionarrodas::Proximo)
        .Op("Anterior", &selecionarrodas::Anterior)
        .Op("coomprar", &selecionarrodas::coomprar)
        .Op("anuncio", &selecionarrodas::anuncio)
        .Op("saiir", &selecionarrodas::saiir);
}

namespace {
const engine::Registration<selecionarrodas> kRegistration("selecionarrodas");
}

}  // namespace game
