#include "game/world/CheckConnection.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "game/world/connectivity_gate.hpp"

namespace game {

void CheckConnection::Describe(engine::TypeBuilder<CheckConnection>& t) {
    t.Summary("Shows a group of controls only while the device is online (the HUD's ad buttons).");
    t.Field("Conected", &CheckConnection::Conected)
        .Field("NotConected", &CheckConnection::NotConected)
        .Field("Botoes", &CheckConnection::Botoes);
}

namespace {
const engine::Registration<CheckConnection> kCheckConnection("CheckConnection");
}  // namespace

void CheckConnection::Awake() {
    // Each load of a scene holding a gate adds one more surviving copy.
    engine::DontDestroyOnLoad(gameObject());
}

void CheckConnection::Update() {
    ShowWhileOnline(Conected, NotConected, Botoes);
}

}  // namespace game
