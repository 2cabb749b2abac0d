/*
 * Keeps three indices for one car's sound boxes: the model shown, the model priced and the model
 * fitted. Start loads the stored index into all three, the browse buttons step the first two, and
 * Update draws the texts, the buy button and the box from them. Buying or taking the ad ends in
 * Fit, which makes the shown index the fitted one and stores it, while leaving puts the shown
 * index back.
 */
#include "game/workshop/oficinasom.hpp"

#include "engine/core/registration.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/workshop/shop_steps.hpp"

namespace game {

int oficinasom::indexsomtextura = 0;

void oficinasom::ResetStatics() {
    indexsomtextura = 0;
}

void oficinasom::Start() {
    const int fitted = engine::StoredSettings::GetInt(keydosave);
    somusando = indexcaixas = somatual = fitted;
    WireButtons();
}

void oficinasom::Update() {
    // Hidden while the fitted model is the one shown, so it cannot be paid for twice: with 2
    // fitted, stepping to 3 brings the button up and stepping back hides it.
    comprar->gameObject().SetActive(indexcaixas != somusando);
    m_model.Show(modelosom, static_cast<float>(somatual));
    // Without an entry for this index the price text keeps its last value.
    if (const float* price = EntryAt(valoressom, somatual)) m_price.Show(mostrarvalorsom, *price);
    // Boxes switched by the browse buttons are left as they are while the wanted one shows.
    if (!caixas[indexcaixas]->activeSelf()) ShowOnly(caixas, indexcaixas);
}

void oficinasom::entraar() {
    shop::Open(paneloficina, panelsom);
    // Leaving resets indexcaixas but not somatual, so the two are lined up here; otherwise the
    // shop would reopen with the price of the model last browsed.
    somatual = indexcaixas;
    somusando = indexcaixas;
}

// The box left behind is hidden; the next frame shows the new one.
void oficinasom::Proximo() {
    caixas[indexcaixas]->SetActive(true);
    shop::Next(indexcaixas, quantidadedesons);
    // Both indices step within the same bounds, so once equal they stay equal.
    shop::Next(somatual, quantidadedesons);
    // From 1 to 2 this hides box 1. The test keeps the subscript from becoming -1 when 0 is the
    // highest index.
    if (indexcaixas > 0) caixas[indexcaixas - 1]->SetActive(false);
}

void oficinasom::Anterior() {
    caixas[indexcaixas]->SetActive(true);
    shop::Previous(indexcaixas);
    shop::Previous(somatual);
    // The mirror of Proximo: from 3 to 2 this hides box 3, and with 0 as the highest index nothing
    // past it is touched.
    if (indexcaixas < quantidadedesons) caixas[indexcaixas + 1]->SetActive(false);
}

void oficinasom::coomprar() {
    // Priced by somatual while Fit stores indexcaixas, so the two must be equal here or the player
    // would pay for a different model.
    Buy(valoressom, somatual, panelsom);
}

void oficinasom::anuncio() {
    GrantForAd();
}

void oficinasom::saiir() {
    // With 1 fitted and 3 browsed, the index returns to 1 and the next Update, finding box 1
    // hidden, shows it.
    indexcaixas = somusando;  // a browsed model that was not bought is dropped
    shop::Close(paneloficina, panelsom);
}

// The browsed model becomes the fitted one and is stored with the box texture.
void oficinasom::Fit() {
    somusando = indexcaixas;
    somcomprado = indexcaixas;
    // With an empty key nothing is written here, and the fitted model lasts only as long as this
    // object.
    shop::StoreChoice(*this, keydosave, indexcaixas);
    engine::StoredSettings::SetInt("texturesom", indexsomtextura);
}

void oficinasom::Describe(engine::TypeBuilder<oficinasom>& t) {
    t.Summary("The sound shop: browse, buy or take for an ad the car's sound boxes, kept per car.");
    t.Base<WorkshopShop>()
        .Field("caixas", &oficinasom::caixas)
        .Field("valoressom", &oficinasom::valoressom)
        .Field("mostrarvalorsom", &oficinasom::mostrarvalorsom)
        .Field("modelosom", &oficinasom::modelosom)
        .Field("somatual", &oficinasom::somatual)
        .Field("somusando", &oficinasom::somusando)
        .Field("panelsom", &oficinasom::panelsom)
        .Field("veiculo", &oficinasom::veiculo)
        .Field("somcomprado", &oficinasom::somcomprado)
        .Field("indexcaixas", &oficinasom::indexcaixas)
        .Field("keydosave", &oficinasom::keydosave)
        .Field("quantidadedesons", &oficinasom::quantidadedesons);
}

namespace {
const engine::Registration<oficinasom> koficinasom("oficinasom");
}

}  // namespace game
