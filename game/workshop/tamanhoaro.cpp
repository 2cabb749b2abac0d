/*
 * Keeps one scale, tamanho, and writes it to eight objects each frame. Start builds it from the
 * stored rim size, and the two buttons step y and z together while x is read back from the
 * front-right wheel, itself one of the objects written. The size reaches stored settings only
 * through sairesalvar, so until that is called a change lives in this object alone.
 */
#include "game/workshop/tamanhoaro.hpp"

#include "engine/core/registration.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "game/stores/scene_data.hpp"
#include "game/workshop/shop_steps.hpp"

namespace game {

void tamanhoaro::Start() {
    const float stored = engine::StoredSettings::GetFloat(keysalvar);
    // A stored value of 1 or less counts as no saved size and gives 1 on all three axes, width
    // included. A stored 1.4 gives (width, 1.4, 1.4), with the width read before the first Update
    // overwrites that wheel's scale.
    tamanho = stored > 1.0f ? engine::Vec3(WheelWidth(), stored, stored) : engine::Vec3(1.0f);
    Wire(Aumentar, *this, &tamanhoaro::almentar);
    Wire(dminuir, *this, &tamanhoaro::diminuir);
}

void tamanhoaro::Update() {
    dminuir->gameObject().SetActive(tamanho.y != 1.0f);
    // The same test as in almentar, so the button goes away once a press would do nothing.
    Aumentar->gameObject().SetActive(tamanho.y < quantidadetamanhos);
    // The list holds addresses, so the references themselves are not copied. Since the scale is
    // written each frame, a button press has only to change tamanho.
    for (engine::Ref<engine::SceneObject>* part :
         {&rodafrentedireita, &rodafrenteesquerda, &rodatrasdireita, &rodatrasesquerda,
          &coliderfrentedireita, &coliderfrenteesquerda, &colidertrasdireita, &colidertrasesquerda})
        (*part)->transform().SetLocalScale(tamanho);
}

// A step may overshoot the largest size; the overshoot stays.
void tamanhoaro::almentar() {
    // With a largest size of 2 and a step of 0.3, 1.9 still passes and becomes 2.2; the next press
    // is refused.
    if (!(tamanho.y < quantidadetamanhos)) return;
    tamanho.y += quantidadealmentar;
    tamanho.z += quantidadealmentar;
    // The width is read from the wheel and not stepped, so a press changes the rim size alone.
    tamanho.x = WheelWidth();
}

void tamanhoaro::diminuir() {
    // With a step of 0.25, 1.25 goes down to 1 and the next press is refused.
    if (!(tamanho.y > 1.0f)) return;
    tamanho.y -= quantidadealmentar;
    tamanho.z -= quantidadealmentar;
    tamanho.x = WheelWidth();
}

void tamanhoaro::sairesalvar() {
    // z can stand for y too: Start sets them equal and each press steps them by the same amount,
    // and Start loads this one number back into both.
    if (shop::KeyGiven(*this, keysalvar)) engine::StoredSettings::SetFloat(keysalvar, tamanho.z);
}

// The front-right wheel's current width (its local x scale).
float tamanhoaro::WheelWidth() const {
    return rodafrentedireita->transform().localScale().x;
}

void tamanhoaro::Describe(engine::TypeBuilder<tamanhoaro>& t) {
    t.Summary("Grows and shrinks the car's rims in steps and keeps the size.");
    t.Field("coliderfrentedireita", &tamanhoaro::coliderfrentedireita)
        .Field("coliderfrenteesquerda", &tamanhoaro::coliderfrenteesquerda)
        .Field("colidertrasdireita", &tamanhoaro::colidertrasdireita)
        .Field("colidertrasesquerda", &tamanhoaro::colidertrasesquerda)
        .Field("rodafrentedireita", &tamanhoaro::rodafrentedireita)
        .Field("rodafrenteesquerda", &tamanhoaro::rodafrenteesquerda)
        .Field("rodatrasdireita", &tamanhoaro::rodatrasdireita)
        .Field("rodatrasesquerda", &tamanhoaro::rodatrasesquerda)
        .Field("quantidadetamanhos", &tamanhoaro::quantidadetamanhos)
        .Field("quantidadealmentar", &tamanhoaro::quantidadealmentar)
        .Field("keysalvar", &tamanhoaro::keysalvar)
        .Field("tamanho", &tamanhoaro::tamanho)
        .Field("Aumentar", &tamanhoaro::Aumentar)
        .Field("dminuir", &tamanhoaro::dminuir)
        .Op("almentar", &tamanhoaro::almentar)
        .CalledBy("its larger button, wired on its first frame")
        .Op("diminuir", &tamanhoaro::diminuir)
        .CalledBy("its smaller button, wired on its first frame")
        .Op("sairesalvar", &tamanhoaro::sairesalvar);
}

namespace {
const engine::Registration<tamanhoaro> ktamanhoaro("tamanhoaro");
}

}  // namespace game
