/*
 * Runs the motorcycle workshop around three independent choices, one each for tail, mirror and
 * exhaust. Start loads them from the store and wires the paging buttons; the buttons change only
 * the numbers, and Update turns the numbers into visible parts and available buttons each frame.
 * Paging stores nothing: a choice is kept only once salvaroficina runs. The entry fee is handled
 * separately, in chegar_dinheiro_entrar, and takes its money from the shared balance in DataGame.
 */
#include "game/workshop/oficinamoto.hpp"

#include "engine/core/registration.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "game/state/DataGame.hpp"
#include "game/workshop/shop_steps.hpp"

namespace game {

namespace {

// A kind's buttons offer only the moves that exist.
void ShowMoves(engine::Ref<engine::Button>& next, engine::Ref<engine::Button>& previous, int chosen,
               int highest) {
    // With highest = 3, choice 3 leaves only the previous button, choice 0 only the next one, and
    // choice 1 both. With highest = 0, choice 0 hides both, since there is nothing to page to.
    next->gameObject().SetActive(chosen != highest);
    previous->gameObject().SetActive(chosen != 0);
}

}  // namespace

void oficinamoto::Start() {
    // The stored choices replace whatever numbers the scene gave these fields. Each kind has its
    // own key, and the keys must differ or the kinds would overwrite each other's choice.
    intrabeta = engine::StoredSettings::GetInt(key_rabeta);
    intretrovisor = engine::StoredSettings::GetInt(key_retrovisor);
    intdescarga = engine::StoredSettings::GetInt(key_descarga);
    Wire(Proximo_rabeta, *this, &oficinamoto::proximo_rabetas);
    Wire(anterior_rabeta, *this, &oficinamoto::anterior_rabetas);
    Wire(Proximo_retrovisor, *this, &oficinamoto::proximo_retrovisor);
    Wire(anterior_retrovisor, *this, &oficinamoto::anterior_Retrovisor);
    Wire(Proximo_descarga, *this, &oficinamoto::proximo_descargas);
    Wire(anterior_descarga, *this, &oficinamoto::anterior_descargas);
}

void oficinamoto::Update() {
    // The parts are set from the numbers each frame, so the paging handlers need not switch any
    // object themselves.
    ShowOnly(Rabetas, intrabeta);
    ShowOnly(retrovisores, intretrovisor);
    ShowOnly(descargas, intdescarga);
    // The same maximum also limits the next handler of its kind, so the button disappears at the
    // index where paging ends.
    ShowMoves(Proximo_rabeta, anterior_rabeta, intrabeta, max_Rabetas);
    ShowMoves(Proximo_retrovisor, anterior_retrovisor, intretrovisor, max_retrovisores);
    ShowMoves(Proximo_descarga, anterior_descarga, intdescarga, max_descargas);
}

void oficinamoto::proximo_rabetas() {
    shop::Next(intrabeta, max_Rabetas);
}
void oficinamoto::anterior_rabetas() {
    shop::Previous(intrabeta);
}
void oficinamoto::proximo_retrovisor() {
    shop::Next(intretrovisor, max_retrovisores);
}
void oficinamoto::anterior_Retrovisor() {
    shop::Previous(intretrovisor);
}
void oficinamoto::proximo_descargas() {
    shop::Next(intdescarga, max_descargas);
}
void oficinamoto::anterior_descargas() {
    shop::Previous(intdescarga);
}

// Writes all three kinds whether they changed or not. Start reads the same keys, so these are the
// parts shown when the workshop is next loaded.
void oficinamoto::salvaroficina() {
    shop::StoreChoice(*this, key_retrovisor, intretrovisor);
    shop::StoreChoice(*this, key_descarga, intdescarga);
    shop::StoreChoice(*this, key_rabeta, intrabeta);
}

void oficinamoto::chegar_dinheiro_entrar() {
    // The comparison is strict: a balance of 350 gets in and ends at 0, 500 ends at 150, and 349
    // only opens the panel about too little money, with nothing deducted.
    if (DataGame::Result < kEntryFee) {
        painel_dinheiro_insuficiente->SetActive(true);
    } else {
        // The fee is taken on each successful call, so entering again costs another 350.
        DataGame::Result -= kEntryFee;
        canvasoficina->SetActive(true);
        // The riding screen and camera give way to the workshop's own. Nothing in this class
        // switches them back, so leaving has to be arranged by whoever closes the workshop.
        canvasmoto->SetActive(false);
        cameramoto->SetActive(false);
        cameraoficina->SetActive(true);
    }
    // Runs on both paths, so the prompt also closes when the money is too short. It disables only
    // the canvas component; the prompt's object stays active.
    canvasativaroficina->SetEnabled(false);
}

void oficinamoto::Describe(engine::TypeBuilder<oficinamoto>& t) {
    // Saving and entering carry no CalledBy text because Start wires no button to them; the six
    // paging operations do, and their texts must follow the wiring there.
    t.Summary("The motorcycle workshop: entry fee, tail, mirrors and exhaust chosen and kept.");
    t.Field("intrabeta", &oficinamoto::intrabeta)
        .Field("intretrovisor", &oficinamoto::intretrovisor)
        .Field("intdescarga", &oficinamoto::intdescarga)
        .Field("key_rabeta", &oficinamoto::key_rabeta)
        .Field("Rabetas", &oficinamoto::Rabetas)
        .Field("max_Rabetas", &oficinamoto::max_Rabetas)
        .Field("Proximo_rabeta", &oficinamoto::Proximo_rabeta)
        .Field("anterior_rabeta", &oficinamoto::anterior_rabeta)
        .Field("key_retrovisor", &oficinamoto::key_retrovisor)
        .Field("retrovisores", &oficinamoto::retrovisores)
        .Field("max_retrovisores", &oficinamoto::max_retrovisores)
        .Field("Proximo_retrovisor", &oficinamoto::Proximo_retrovisor)
        .Field("anterior_retrovisor", &oficinamoto::anterior_retrovisor)
        .Field("key_descarga", &oficinamoto::key_descarga)
        .Field("descargas", &oficinamoto::descargas)
        .Field("max_descargas", &oficinamoto::max_descargas)
        .Field("Proximo_descarga", &oficinamoto::Proximo_descarga)
        .Field("anterior_descarga", &oficinamoto::anterior_descarga)
        .Field("painel_dinheiro_insuficiente", &oficinamoto::painel_dinheiro_insuficiente)
        .Field("canvasoficina", &oficinamoto::canvasoficina)
        .Field("canvasativaroficina", &oficinamoto::canvasativaroficina)
        .Field("cameraoficina", &oficinamoto::cameraoficina)
        .Field("cameramoto", &oficinamoto::cameramoto)
        .Field("canvasmoto", &oficinamoto::canvasmoto)
        .Op("proximo_rabetas", &oficinamoto::proximo_rabetas)
        .CalledBy("its `Proximo_rabeta` button, wired on its first frame")
        .Op("anterior_rabetas", &oficinamoto::anterior_rabetas)
        .CalledBy("its `anterior_rabeta` button, wired on its first frame")
        .Op("proximo_retrovisor", &oficinamoto::proximo_retrovisor)
        .CalledBy("its `Proximo_retrovisor` button, wired on its first frame")
        .Op("anterior_Retrovisor", &oficinamoto::anterior_Retrovisor)
        .CalledBy("its `anterior_retrovisor` button, wired on its first frame")
        .Op("proximo_descargas", &oficinamoto::proximo_descargas)
        .CalledBy("its `Proximo_descarga` button, wired on its first frame")
        .Op("anterior_descargas", &oficinamoto::anterior_descargas)
        .CalledBy("its `anterior_descarga` button, wired on its first frame")
        .Op("salvaroficina", &oficinamoto::salvaroficina)
        .Op("chegar_dinheiro_entrar", &oficinamoto::chegar_dinheiro_entrar);
}

namespace {
// Nothing else here uses this constant; it exists for what its constructor does with the type and
// its name.
const engine::Registration<oficinamoto> koficinamoto("oficinamoto");
}

}  // namespace game
