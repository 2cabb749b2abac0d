/*
 * Turns the current reachability into two opposite flags and the group's active state, redoing all
 * of it on each call, so callers need not detect changes.
 */
#include "game/world/connectivity_gate.hpp"

#include "engine/core/application.hpp"

namespace game {

void ShowWhileOnline(bool& conected, bool& notConected,
                     const engine::Ref<engine::SceneObject>& gated) {
    const bool online =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    // When this is null the flags are still updated.
    engine::SceneObject* group = gated.get();
    if (online) {
        conected = true;
        if (group) group->SetActive(true);
        notConected = false;
    } else {
        notConected = true;
        if (group) group->SetActive(false);
        conected = false;
    }
}

}  // namespace game
