/*
 * Switches between a parked trailer and one behind the car by turning scene objects on and off,
 * and adjusts the chase camera to suit. Hitching and customizing are independent: m_hitched guards
 * only the camera distance, and the customizing pair only swaps cameras.
 */
#include "game/stores/CARRETINHA_PAREDAO.hpp"

#include "engine/core/registration.hpp"
#include "engine/vehicles/car_camera.hpp"

namespace game {

void CARRETINHA_PAREDAO::engatar() {
    caretinhaparada->SetActive(false);
    carretinhacarro->SetActive(true);
    paredaocarretinha->SetActive(true);
    // The distance is changed by an offset, not set to a fixed value: 6 becomes 9 while hitched
    // and 6 again afterwards, and other changes made to it in between are kept.
    if (!m_hitched) cameracarro->followDistance += kExtraFollowDistance;
    m_hitched = true;
    portaoempregos->SetActive(true);
}

void CARRETINHA_PAREDAO::desengatar() {
    caretinhaparada->SetActive(true);
    carretinhacarro->SetActive(false);
    paredaocarretinha->SetActive(false);
    if (m_hitched) cameracarro->followDistance -= kExtraFollowDistance;
    m_hitched = false;
    portaoempregos->SetActive(false);
}

// The new camera goes on before the old one goes off, so the scene is not left without either
// between the two calls; saircustomizar keeps the same order in reverse.
void CARRETINHA_PAREDAO::customizar() {
    cameracustomizar->SetActive(true);
    cameracarro->gameObject().SetActive(false);
}

void CARRETINHA_PAREDAO::saircustomizar() {
    cameracarro->gameObject().SetActive(true);
    cameracustomizar->SetActive(false);
}

void CARRETINHA_PAREDAO::Describe(engine::TypeBuilder<CARRETINHA_PAREDAO>& t) {
    t.Summary(
        "The sound trailer: hitches and unhitches the loudspeaker wall behind the car and moves "
        "the chase camera back.");
    t.Field("caretinhaparada", &CARRETINHA_PAREDAO::caretinhaparada)
        .Field("carretinhacarro", &CARRETINHA_PAREDAO::carretinhacarro)
        .Field("paredaocarretinha", &CARRETINHA_PAREDAO::paredaocarretinha)
        .Field("cameracarro", &CARRETINHA_PAREDAO::cameracarro)
        .Field("cameracustomizar", &CARRETINHA_PAREDAO::cameracustomizar)
        .Field("portaoempregos", &CARRETINHA_PAREDAO::portaoempregos)
        .Op("engatar", &CARRETINHA_PAREDAO::engatar)
        .Op("desengatar", &CARRETINHA_PAREDAO::desengatar)
        .Op("customizar", &CARRETINHA_PAREDAO::customizar)
        .Op("saircustomizar", &CARRETINHA_PAREDAO::saircustomizar);
}

namespace {
const engine::Registration<CARRETINHA_PAREDAO> kCARRETINHA_PAREDAO("CARRETINHA_PAREDAO");
}

}  // namespace game
