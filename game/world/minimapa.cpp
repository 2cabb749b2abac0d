/*
 * Each frame copies the followed transform's position into posicao, replaces its height and moves
 * the camera there; with nothing to follow, both keep their last values.
 */
#include "game/world/minimapa.hpp"

#include "engine/core/registration.hpp"

namespace game {

void minimapa::Describe(engine::TypeBuilder<minimapa>& t) {
    t.Summary("Keeps the minimap camera above the player at a fixed height.");
    t.Field("marcador", &minimapa::marcador).Field("posicao", &minimapa::posicao);
}

namespace {
const engine::Registration<minimapa> kminimapa("minimapa");
}  // namespace

void minimapa::Update() {
    const engine::Transform* followed = marcador.get();
    if (!followed) {
        marcador.ReportIfEmpty();  // the camera stays where it is
        return;
    }
    posicao = followed->position();
    // A target at (5, 2, 9) puts the camera at (5, 332, 9).
    posicao.y = kHeight;
    transform().SetPosition(posicao);
}

}  // namespace game
