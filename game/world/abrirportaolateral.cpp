/*
 * Trigger events set one flag, and Update eases the gate's local position towards the point that
 * flag selects. No progress is stored apart from the position itself, so a gate reversed midway
 * carries on from where it is.
 */
#include "game/world/abrirportaolateral.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void abrirportaolateral::Describe(engine::TypeBuilder<abrirportaolateral>& t) {
    t.Summary("A side gate that slides open while the player is near (the job yard).");
    t.Field("posicaoaberto", &abrirportaolateral::posicaoaberto)
        .Field("posicaoFechado", &abrirportaolateral::posicaoFechado)
        .Field("portao", &abrirportaolateral::portao)
        .Field("velocidade", &abrirportaolateral::velocidade)
        .Field("todentro", &abrirportaolateral::todentro);
}

namespace {
const engine::Registration<abrirportaolateral> kabrirportaolateral("abrirportaolateral");
}  // namespace

namespace {
bool OpensTheGate(const engine::Collider& other) {
    return other.CompareTag("PERSON") || other.CompareTag("Player");
}
}  // namespace

void abrirportaolateral::OnTriggerEnter(engine::Collider& other) {
    if (OpensTheGate(other)) todentro = true;
}

void abrirportaolateral::OnTriggerExit(engine::Collider& other) {
    // Nothing is counted: the first to leave closes the gate.
    if (OpensTheGate(other)) todentro = false;
}

void abrirportaolateral::Update() {
    const engine::Vec3 target = todentro ? posicaoaberto : posicaoFechado;
    engine::Transform& gate = portao->transform();
    // The clamp prevents overshoot. At 0.1, a gap of 2 shrinks by 0.2 and then by 0.18; a value of
    // 1 or more jumps straight to the target, and 0 leaves the gate still.
    const float t = engine::math::Clamp01(velocidade);
    gate.SetLocalPosition(gate.localPosition() + (target - gate.localPosition()) * t);
}

}  // namespace game
