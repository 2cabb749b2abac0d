/*
 * Keeps a hitch position for each vehicle and turns one of them into the trailer joint's anchor.
 * Update writes the record every frame, Start wires the button, and ancorar reads the record on a
 * click. Both sides pick the entry by the shared escolhercarro::indentificador, so a click uses
 * the vehicle chosen at that moment.
 */
#include "game/jobs/engatar.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/button.hpp"
#include "game/stores/escolhercarro.hpp"

namespace game {

void engatar::Describe(engine::TypeBuilder<engatar>& t) {
    t.Summary("Hitches the yard's trailer at the current car's hitch point.");
    t.Field("engatecarro", &engatar::engatecarro)
        .Field("carrocinha", &engatar::carrocinha)
        .Field("posicao", &engatar::posicao)
        .Field("engatar1", &engatar::engatar1)
        .Op("ancorar", &engatar::ancorar)
        .CalledBy("its hitch button, wired on its first frame");
}

namespace {
const engine::Registration<engatar> kengatar("engatar");
}

void engatar::Start() {
    engine::Button& botao = *engatar1;
    if (!botao.IsNullObject()) botao.onClick.AddListener(*this, [this] { ancorar(); });
}

// Only the chosen vehicle's record is refreshed; the others keep their last values.
void engatar::Update() {
    const int veiculo = escolhercarro::indentificador;
    engine::Ref<engine::Transform>* engate = engatecarro.TryGet(veiculo);
    engine::Vec3* registro = posicao.TryGet(veiculo);
    // Both arrays need an entry for this index: with 3 hitch points and 2 records, vehicle 2 is
    // skipped.
    if (!engate || !registro) return;
    engine::Transform& ponto = **engate;
    // Without a hitch point object the record keeps its last value, which ancorar can still use.
    if (!ponto.IsNullObject()) *registro = ponto.position();
}

void engatar::ancorar() {
    if (const engine::Vec3* registro = posicao.TryGet(escolhercarro::indentificador))
        carrocinha->SetConnectedAnchor(*registro);
}

}  // namespace game
