/*
 * Shows or hides a panel: the trigger callbacks only record state in ToDentro, and Update applies
 * it to Canvas1.
 */
#include "game/world/trigger_panel.hpp"

#include "engine/physics/collider.hpp"

namespace game {

void TriggerPanel::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(PanelTag())) ToDentro = true;
}

void TriggerPanel::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(PanelTag())) ToDentro = false;
}

void TriggerPanel::Update() {
    Canvas1->SetActive(ToDentro);
}

}  // namespace game
