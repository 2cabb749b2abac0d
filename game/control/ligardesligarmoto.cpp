#include "game/control/ligardesligarmoto.hpp"

#include "engine/core/registration.hpp"

namespace game {

void ligardesligarmoto::Describe(engine::TypeBuilder<ligardesligarmoto>& t) {
    t.Summary("The motorcycle's engine switch: start sound, engine sounds and its controls.");
    t.Field("audio1", &ligardesligarmoto::audio1)
        .Field("audio2", &ligardesligarmoto::audio2)
        .Field("audio3", &ligardesligarmoto::audio3)
        .Field("ligarmotoaudio", &ligardesligarmoto::ligarmotoaudio)
        .Field("moto", &ligardesligarmoto::moto)
        .Field("condicao", &ligardesligarmoto::condicao)
        .Op("LDmoto", &ligardesligarmoto::LDmoto);
}

namespace {
const engine::Registration<ligardesligarmoto> kligardesligarmoto("ligardesligarmoto");
}  // namespace

void ligardesligarmoto::LDmoto() {
    if (!condicao) {
        // A second press while starting plays the sound again and starts a second "Tempo".
        ligarmotoaudio->Play();
        StartRoutine(Tempo());
        moto->controlEnabled = true;
        return;
    }
    // A start still pending from a double press must not bring the sounds back after this.
    StopAllRoutines();
    SetSounds(false);
    moto->controlEnabled = false;
    condicao = false;
}

engine::Routine ligardesligarmoto::Tempo() {
    co_await engine::Wait(kStartSeconds);
    SetSounds(true);
    condicao = true;
}

void ligardesligarmoto::SetSounds(bool on) {
    audio1->SetActive(on);
    audio2->SetActive(on);
    audio3->SetActive(on);
}

}  // namespace game
