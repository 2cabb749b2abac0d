/*
 * Moves a jet ski between shop, trailer, beach and pool by switching scene objects that stand for
 * each place. A purchase only sets DataGame::jetfloat, and Update turns that into the scene
 * change. Every later step asks Picked for the vehicle index, does nothing when it is negative,
 * and otherwise switches that vehicle's entries together with the shared objects. The steps come
 * in opposite pairs and keep no record of the current place: the active states of the objects are
 * the only state, so each step relies on its counterpart having run before.
 */
#include "game/stores/jetsky.hpp"

#include "engine/core/registration.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/SelectionCar.hpp"

namespace game {

void jetsky::Start() {
    // Five of the steps are tied to buttons here; the pool and customisation steps and
    // desengatajetloja get no listener from this class.
    Wire(comprarjet, *this, &jetsky::comprarjets);
    Wire(desengatarjet, *this, &jetsky::desengatarojetloja);
    Wire(descerpraia, *this, &jetsky::descerpraiav);
    Wire(sairdojet, *this, &jetsky::sairjet);
    Wire(engatarjet, *this, &jetsky::engatarojet);
}

void jetsky::Update() {
    carroatual = SelectionCar::carroatual;
    // The exact comparison holds because comprarjets assigns exactly 1.0f. The three switches
    // repeat on each frame while the jet ski is owned, so a purchase canvas enabled elsewhere is
    // off again after the next Update.
    if (DataGame::jetfloat == 1.0f) {
        cubodoengate->SetActive(true);
        cubocomprarjet->SetActive(false);
        canvascomprarcarro->SetEnabled(false);
    }
    // Written whether or not the jet ski is owned, so a change of jetfloat made outside this class
    // is stored too.
    engine::StoredSettings::SetFloat("jetbool", DataGame::jetfloat);
}

void jetsky::comprarjets() {
    const float price = static_cast<float>(precojet);
    // With a price of 5000, a balance of 5000 buys and leaves 0, while 4999 shows the refusal and
    // keeps the balance.
    if (DataGame::Result >= price) {  // an equal amount is enough
        DataGame::Result -= price;
        DataGame::jetfloat = 1.0f;  // the next frame swaps the buy point for the hitch point
    } else {
        DinheiroInsuficiente->SetActive(true);
    }
}

void jetsky::engatarojet() {
    // The index is taken at the moment of the step, so the trailer and jet ski shown belong to the
    // vehicle picked right now.
    const int i = Picked();
    if (i < 0) return;
    // The parked trailer and the hitched one are separate objects: one is hidden as the other
    // appears, so the player sees a single trailer move. Unhitch makes the opposite swap.
    carrocinhaloja->SetActive(false);
    carrocinhas[i]->SetActive(true);
    jets[i]->SetActive(true);
    cubodescerpraia->SetActive(true);
    cubodesengate->SetActive(true);
    cubodoengate->SetActive(false);
    canvasengatar->SetEnabled(false);
    canvasguardarjet->SetEnabled(true);
    canvasdescerpraia->SetEnabled(true);
    cubodesengatarpiscina->SetActive(true);
    portaoempregos->SetActive(true);
}

void jetsky::desengatarojetloja() {
    const int i = Picked();
    if (i < 0) return;
    Unhitch(i);
    // The gate is the one difference from desengatajetloja, which is why it is switched here and
    // not in Unhitch.
    portaoempregos->SetActive(false);
}

void jetsky::desengatajetloja() {
    const int i = Picked();
    if (i < 0) return;
    Unhitch(i);  // the jobs gate stays as it is
}

void jetsky::descerpraiav() {
    const int i = Picked();
    if (i < 0) return;
    // Only the jet ski leaves; the trailer stays behind the vehicle. The vehicle's dashboard and
    // camera go off below so that they do not compete with the jet ski at the beach.
    jets[i]->SetActive(false);
    cubodescerpraia->SetActive(false);
    jetpraia->SetActive(true);
    vdrcanvas[i]->SetActive(false);
    cameras[i]->SetActive(false);
    canvasdescerpraia->SetEnabled(false);
}

void jetsky::sairjet() {
    const int i = Picked();
    if (i < 0) return;
    // Flips back each switch made by descerpraiav, so the jet ski is on the trailer again and the
    // vehicle's own camera and dashboard return.
    jets[i]->SetActive(true);
    jetpraia->SetActive(false);
    cubodescerpraia->SetActive(true);
    vdrcanvas[i]->SetActive(true);
    cameras[i]->SetActive(true);
    canvasguardarjet->SetEnabled(true);
    canvasdescerpraia->SetEnabled(true);
}

void jetsky::desengatarpiscina() {
    const int i = Picked();
    if (i < 0) return;
    // The empty trailer stays hitched. The beach launch and shop unhitch points go off because
    // both deal with a jet ski on the trailer, and the take-back point becomes the way to
    // continue.
    jets[i]->SetActive(false);
    cubodescerpraia->SetActive(false);
    jetskypiscina->SetActive(true);
    cubodesengate->SetActive(false);
    cubodesengatarpiscina->SetActive(false);
    cubosubirjetpiscina->SetActive(true);
}

void jetsky::engatarpiscina() {
    const int i = Picked();
    if (i < 0) return;
    // The exact reverse of the six switches in desengatarpiscina; a switch added to one belongs in
    // the other as well.
    jets[i]->SetActive(true);
    cubodescerpraia->SetActive(true);
    jetskypiscina->SetActive(false);
    cubodesengate->SetActive(true);
    cubodesengatarpiscina->SetActive(true);
    cubosubirjetpiscina->SetActive(false);
}

void jetsky::entrarcustomizacao() {
    const int i = Picked();
    if (i < 0) return;
    // Swaps only the view: the vehicle's camera and dashboard give way to the customising camera,
    // and the hitching state is untouched until saircustomizacao swaps back.
    cameras[i]->SetActive(false);
    camerajetskycustomizar->SetActive(true);
    vdrcanvas[i]->SetActive(false);
}

void jetsky::saircustomizacao() {
    const int i = Picked();
    if (i < 0) return;
    cameras[i]->SetActive(true);
    camerajetskycustomizar->SetActive(false);
    vdrcanvas[i]->SetActive(true);
}

int jetsky::Picked() {
    // Reads the static directly, not the member carroatual, which is a copy made in Update and may
    // lag behind a pick made later in the same frame.
    return SelectionCar::carroatual;
}

// Back to the shop: the parked trailer returns and the hitched one goes.
void jetsky::Unhitch(int i) {
    // Both callers have already turned away a negative index, so `i` is used as it comes.
    carrocinhaloja->SetActive(true);
    carrocinhas[i]->SetActive(false);
    jets[i]->SetActive(false);
    cubodoengate->SetActive(true);
    cubodesengate->SetActive(false);
    cubodescerpraia->SetActive(false);
    canvasengatar->SetEnabled(true);
    canvasguardarjet->SetEnabled(false);
    cubodesengatarpiscina->SetActive(false);
}

void jetsky::Describe(engine::TypeBuilder<jetsky>& t) {
    t.Summary(
        "The jet ski: buy it, hitch it, launch it at the beach, leave it at the pool, put it "
        "away.");
    // The five CalledBy notes below mirror the five Wire calls in Start and need to change with
    // them.
    t.Field("jets", &jetsky::jets)
        .Field("carrocinhas", &jetsky::carrocinhas)
        .Field("comprarjet", &jetsky::comprarjet)
        .Field("desengatarjet", &jetsky::desengatarjet)
        .Field("descerpraia", &jetsky::descerpraia)
        .Field("sairdojet", &jetsky::sairdojet)
        .Field("engatarjet", &jetsky::engatarjet)
        .Field("cubocomprarjet", &jetsky::cubocomprarjet)
        .Field("cubodescerpraia", &jetsky::cubodescerpraia)
        .Field("cubodoengate", &jetsky::cubodoengate)
        .Field("cubodesengate", &jetsky::cubodesengate)
        .Field("carrocinhaloja", &jetsky::carrocinhaloja)
        .Field("DinheiroInsuficiente", &jetsky::DinheiroInsuficiente)
        .Field("desengatarjetloja", &jetsky::desengatarjetloja)
        .Field("jetpraia", &jetsky::jetpraia)
        .Field("canvascomprarcarro", &jetsky::canvascomprarcarro)
        .Field("canvasengatar", &jetsky::canvasengatar)
        .Field("canvasguardarjet", &jetsky::canvasguardarjet)
        .Field("canvasdescerpraia", &jetsky::canvasdescerpraia)
        .Field("precojet", &jetsky::precojet)
        .Field("carroatual", &jetsky::carroatual)
        .Field("vdrcanvas", &jetsky::vdrcanvas)
        .Field("cameras", &jetsky::cameras)
        .Field("cubodesengatarpiscina", &jetsky::cubodesengatarpiscina)
        .Field("jetskypiscina", &jetsky::jetskypiscina)
        .Field("cubosubirjetpiscina", &jetsky::cubosubirjetpiscina)
        .Field("camerajetskycustomizar", &jetsky::camerajetskycustomizar)
        .Field("portaoempregos", &jetsky::portaoempregos)
        .Op("comprarjets", &jetsky::comprarjets)
        .CalledBy("its `comprarjet` button, wired on its first frame")
        .Op("engatarojet", &jetsky::engatarojet)
        .CalledBy("its `engatarjet` button, wired on its first frame")
        .Op("desengatarojetloja", &jetsky::desengatarojetloja)
        .CalledBy("its `desengatarjet` button, wired on its first frame")
        .Op("desengatajetloja", &jetsky::desengatajetloja)
        .Op("descerpraiav", &jetsky::descerpraiav)
        .CalledBy("its `descerpraia` button, wired on its first frame")
        .Op("sairjet", &jetsky::sairjet)
        .CalledBy("its `sairdojet` button, wired on its first frame")
        .Op("desengatarpiscina", &jetsky::desengatarpiscina)
        .Op("engatarpiscina", &jetsky::engatarpiscina)
        .Op("entrarcustomizacao", &jetsky::entrarcustomizacao)
        .Op("saircustomizacao", &jetsky::saircustomizacao);
}

namespace {
const engine::Registration<jetsky> kjetsky("jetsky");
}

}  // namespace game
