#include "game/world/checarConeccao.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "game/world/connectivity_gate.hpp"

namespace game {

void checarConeccao::Describe(engine::TypeBuilder<checarConeccao>& t) {
    t.Summary("Shows a group of controls only while the device is online (the menu's pages).");
    t.Field("Conected", &checarConeccao::Conected)
        .Field("NotConected", &checarConeccao::NotConected)
        .Field("desativar", &checarConeccao::desativar);
}

namespace {
const engine::Registration<checarConeccao> kchecarConeccao("checarConeccao");
}  // namespace

void checarConeccao::Awake() {
    // Each load of a scene holding a gate adds one more surviving copy.
    engine::DontDestroyOnLoad(gameObject());
}

void checarConeccao::Update() {
    ShowWhileOnline(Conected, NotConected, desativar);
}

}  // namespace game
