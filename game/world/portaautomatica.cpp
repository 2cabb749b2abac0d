/*
 * Eases a door leaf between two local positions: the trigger callbacks keep a count of colliders,
 * and Update turns that count into a target and moves the leaf part of the way there. Start has to
 * run before Update, because it records the closed position the leaf returns to.
 */
#include "game/world/portaautomatica.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace game {

void portaautomatica::Describe(engine::TypeBuilder<portaautomatica>& t) {
    t.Summary("An automatic door that slides open while anything is near.");
    t.Field("porta1", &portaautomatica::porta1)
        .Field("posAberto1", &portaautomatica::posAberto1)
        .Field("velocidade", &portaautomatica::velocidade)
        .Field("posicInicP1", &portaautomatica::posicInicP1)
        .Field("numObjDentro", &portaautomatica::numObjDentro);
}

namespace {
const engine::Registration<portaautomatica> kportaautomatica("portaautomatica");
}  // namespace

void portaautomatica::Start() {
    numObjDentro = 0;
    posicInicP1 = porta1->transform().localPosition();
}

void portaautomatica::OnTriggerEnter(engine::Collider&) {
    ++numObjDentro;
}

void portaautomatica::OnTriggerExit(engine::Collider&) {
    // A leave without a matching entry (something that was inside before the first frame).
    if (numObjDentro > 0) --numObjDentro;
}

void portaautomatica::Update() {
    const engine::Vec3 target =
        numObjDentro > 0 ? posAberto1->transform().localPosition() : posicInicP1;
    engine::Transform& door = porta1->transform();
    // With velocidade 2 and a 0.02 s frame, t is 0.04, so the leaf covers 4% of the remaining gap.
    // Without the clamp, a frame longer than half a second would carry it past the target.
    const float t = engine::math::Clamp01(velocidade * engine::Time::deltaTime());
    door.SetLocalPosition(door.localPosition() + (target - door.localPosition()) * t);
}

}  // namespace game
