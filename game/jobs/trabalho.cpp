/*
 * Places a copy of a trailer template under the chosen vehicle when a button is clicked. Start
 * wires the button, and posicionar reads the shared vehicle index, finds the parent and picks the
 * pose by vehicle.
 */
#include "game/jobs/trabalho.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "game/jobs/job_places.hpp"
#include "game/stores/escolhercarro.hpp"

namespace game {

void trabalho::Describe(engine::TypeBuilder<trabalho>& t) {
    t.Summary("Puts a cargo trailer behind the chosen car (the yard's bay).");
    t.Field("carrocinha", &trabalho::carrocinha)
        .Field("posiçoesparacarrocinha", &trabalho::posiçoesparacarrocinha)
        .Field("rotacao", &trabalho::rotacao)
        .Field("players", &trabalho::players)
        .Field("destinos", &trabalho::destinos)
        .Op("posicionar", &trabalho::posicionar)
        .CalledBy("the first of its destination buttons, wired on its first frame");
}

namespace {
const engine::Registration<trabalho> ktrabalho("trabalho");
}

void trabalho::Start() {
    engine::Button& botao = *destinos[0];
    if (!botao.IsNullObject()) botao.onClick.AddListener(*this, [this] { posicionar(); });
}

void trabalho::posicionar() {
    const int veiculo = escolhercarro::indentificador;
    // The test comes before the index is used on players, so numbers outside 0 to 2 never reach
    // the array.
    if (veiculo < 0 || veiculo > 2) return;  // these vehicles pull no trailer
    engine::Transform& pai = *players[veiculo];
    if (pai.IsNullObject()) return;
    // Vehicle 0 needs no entry in the pose arrays, so it is handled before they are looked up.
    if (veiculo == 0) {
        // The template's own pose, taken as local to the vehicle.
        engine::Instantiate(*carrocinha, &pai.gameObject());
        return;
    }
    // Position and rotation share the vehicle's index: vehicle 1 uses entry 1 of each. If either
    // is missing, no trailer is made, rather than one with half a pose.
    const engine::Vec3* posicao = EntryAt(posiçoesparacarrocinha, veiculo);
    const engine::Quat* giro = EntryAt(rotacao, veiculo);
    if (posicao && giro) engine::Instantiate(*carrocinha, *posicao, *giro, &pai.gameObject());
}

}  // namespace game
