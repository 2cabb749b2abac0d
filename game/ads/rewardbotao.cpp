#include "game/ads/rewardbotao.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void rewardbotao::Update() {
    if (clickbotao && ControlAd::visualizacaoreward) receberpremio();
}

void rewardbotao::chamaranuncio() {
    // With ads disabled the reward arrives inside this call, before the button is marked as
    // waiting; the payment then follows in the next frame.
    anuncio->PremioCaller(0);
    clickbotao = true;
}

void rewardbotao::receberpremio() {
    DataGame::Result += 500;
    clickbotao = false;
    ControlAd::visualizacaoreward = false;
    engine::Log::Info("Recebeu Premio");
}

void rewardbotao::Describe(engine::TypeBuilder<rewardbotao>& t) {
    t.Summary("The free-money button: pays 500 once a rewarded ad has been watched.");
    t.Field("anuncio", &rewardbotao::anuncio)
        .Op("chamaranuncio", &rewardbotao::chamaranuncio)
        .Op("receberpremio", &rewardbotao::receberpremio)
        .CalledBy("its own per-frame step, once a reward has been seen");
}

namespace {
const engine::Registration<rewardbotao> krewardbotao("rewardbotao");
}

}  // namespace game
