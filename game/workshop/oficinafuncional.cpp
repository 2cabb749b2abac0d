/*
 * Swaps the driving camera for a counter camera and back. Start wires six buttons to four
 * handlers, and these hand the right camera list to Enter or Leave. Update copies the chooser's
 * car number into nomedocarro, which Enter uses as the index into that list, so both lists must
 * follow the chooser's car order.
 */
#include "game/workshop/oficinafuncional.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/text/text_format.hpp"
#include "engine/ui/button.hpp"
#include "game/stores/escolhercarro.hpp"

namespace game {

void oficinafuncional::Start() {
    Wire(lojadesom, *this, &oficinafuncional::entrarsom);
    Wire(oficinapintura, *this, &oficinafuncional::entrarpintura);
    Wire(oficinamecanica, *this, &oficinafuncional::entrarpintura);  // same cameras as paint
    Wire(sairsom, *this, &oficinafuncional::Sairloja);
    // The mechanic and the paint shop share one exit handler because they share one camera list.
    Wire(sairmecanica, *this, &oficinafuncional::sairoficinas);
    Wire(sairpintura, *this, &oficinafuncional::sairoficinas);
}

void oficinafuncional::Update() {
    // Refreshed each frame, so a car picked in the chooser counts from the next Update on, and a
    // value set in the scene is overwritten.
    nomedocarro = static_cast<float>(escolhercarro::indentificador);
}

void oficinafuncional::entrarsom() {
    Enter(camerasom);
}

void oficinafuncional::entrarpintura() {
    Enter(camerapintura);
}

void oficinafuncional::Sairloja() {
    Leave(camerasom);
}

void oficinafuncional::sairoficinas() {
    Leave(camerapintura);
}

// A car without a counter camera keeps the driving view rather than leaving no camera on.
void oficinafuncional::Enter(ObjectList& cameras) {
    // The cast drops any fraction, and comparing it with the original exposes that: 2.0 gives 2
    // and passes, while 2.5 also gives 2 but differs and is refused. The list must also hold an
    // entry for that car.
    const int car = static_cast<int>(nomedocarro);
    if (static_cast<float>(car) != nomedocarro || !cameras.Has(car)) {
        engine::Log::Error("oficinafuncional on '" + name() + "': no counter camera for car " +
                           engine::FormatInteger(car) + "; the driving view stays");
        // Returns before any camera is touched, so the driving view is still on.
        return;
    }
    cameraVDR->SetActive(false);
    cameras[car]->SetActive(true);
}

// Every counter camera goes off, whichever car opened the counter.
void oficinafuncional::Leave(ObjectList& cameras) {
    // Needs no car number, so leaving works even if the chooser's car has changed since the
    // counter was opened.
    cameraVDR->SetActive(true);
    for (engine::Ref<engine::SceneObject>& camera : cameras)
        camera->SetActive(false);
}

void oficinafuncional::Describe(engine::TypeBuilder<oficinafuncional>& t) {
    // The CalledBy texts below repeat the wiring done in Start, so a button that is wired
    // differently there needs its text changed here as well.
    t.Summary("Switches the workshop's counter cameras on and off for the chosen car.");
    t.Field("oficinamecanica", &oficinafuncional::oficinamecanica)
        .Field("oficinapintura", &oficinafuncional::oficinapintura)
        .Field("lojadesom", &oficinafuncional::lojadesom)
        .Field("sairsom", &oficinafuncional::sairsom)
        .Field("sairmecanica", &oficinafuncional::sairmecanica)
        .Field("sairpintura", &oficinafuncional::sairpintura)
        .Field("cameraVDR", &oficinafuncional::cameraVDR)
        .Field("camerasom", &oficinafuncional::camerasom)
        .Field("camerapintura", &oficinafuncional::camerapintura)
        .Field("identificar", &oficinafuncional::identificar)
        .Field("nomedocarro", &oficinafuncional::nomedocarro)
        .Op("entrarsom", &oficinafuncional::entrarsom)
        .CalledBy("its `lojadesom` button, wired on its first frame")
        .Op("entrarpintura", &oficinafuncional::entrarpintura)
        .CalledBy("its `oficinapintura` and `oficinamecanica` buttons, wired on its first frame")
        .Op("Sairloja", &oficinafuncional::Sairloja)
        .CalledBy("its `sairsom` button, wired on its first frame")
        .Op("sairoficinas", &oficinafuncional::sairoficinas)
        .CalledBy("its `sairmecanica` and `sairpintura` buttons, wired on its first frame");
}

namespace {
const engine::Registration<oficinafuncional> koficinafuncional("oficinafuncional");
}

}  // namespace game
