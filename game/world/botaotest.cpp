/*
 * A click flips one flag that feeds two outputs: the volume, set at once, and the rotation, which
 * Update blends a little further each frame. Start connects the button and clears the flag, so a
 * value of aberto1 set in the scene does not last past it.
 */
#include "game/world/botaotest.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace game {

void botaotest::Describe(engine::TypeBuilder<botaotest>& t) {
    t.Summary(
        "A hinged part opened and closed by a button, a sound's volume following it (the car's "
        "boot over the radio).");
    t.Field("aberto1", &botaotest::aberto1)
        .Field("yourButton", &botaotest::yourButton)
        .Field("rotacAberto", &botaotest::rotacAberto)
        .Field("rotacFechado", &botaotest::rotacFechado)
        .Field("som", &botaotest::som)
        .Field("volumeFechado", &botaotest::volumeFechado)
        .Field("volumeAberto", &botaotest::volumeAberto)
        .Op("TaskOnClick", &botaotest::TaskOnClick)
        .CalledBy("its toggle button, wired on its first frame");
}

namespace {
const engine::Registration<botaotest> kbotaotest("botaotest");
}  // namespace

void botaotest::Start() {
    yourButton->onClick.AddListener(*this, [this] { TaskOnClick(); });
    aberto1 = false;
    // Brings the volume in line with the cleared flag, because Update changes only the rotation.
    som->SetVolume(volumeFechado);
}

void botaotest::Update() {
    // The blend weight is the frame time, so the swing slows as the part nears its target.
    const engine::Quat target = engine::math::FromEuler(aberto1 ? rotacAberto : rotacFechado);
    engine::Transform& part = transform();
    // A frame of 0.02 seconds covers roughly 2% of the remaining turn, so the time to settle does
    // not depend on how far the part has to swing.
    part.SetLocalRotation(
        engine::math::Nlerp(part.localRotation(), target, engine::Time::deltaTime()));
}

void botaotest::TaskOnClick() {
    aberto1 = !aberto1;
    som->SetVolume(aberto1 ? volumeAberto : volumeFechado);
}

}  // namespace game
