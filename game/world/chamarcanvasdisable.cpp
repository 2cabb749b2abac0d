/*
 * Works from events alone: a matching entry shows the panel, while a matching exit, disabling the
 * zone or calling canvasof hides it. With no flag kept, a panel closed by canvasof is not reopened
 * from here until the next matching entry.
 */
#include "game/world/chamarcanvasdisable.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void chamarcanvasdisable::Describe(engine::TypeBuilder<chamarcanvasdisable>& t) {
    t.Summary(
        "Shows a panel when a collider with its tag comes in and hides it when it leaves or on "
        "canvasof.");
    t.Field("TAG", &chamarcanvasdisable::TAG)
        .Field("Canvas1", &chamarcanvasdisable::Canvas1)
        .Op("canvasof", &chamarcanvasdisable::canvasof);
}

namespace {
const engine::Registration<chamarcanvasdisable> kchamarcanvasdisable("chamarcanvasdisable");
}  // namespace

void chamarcanvasdisable::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(TAG)) Canvas1->SetActive(true);
}

void chamarcanvasdisable::OnTriggerExit(engine::Collider& other) {
    // Colliders are not counted: with two matching ones inside, the first to leave closes the
    // panel.
    if (other.CompareTag(TAG)) Canvas1->SetActive(false);
}

void chamarcanvasdisable::OnDisable() {
    // At a scene load the panel may already be gone: nothing is left to close then.
    if (engine::SceneObject* panel = Canvas1.get()) panel->SetActive(false);
}

void chamarcanvasdisable::canvasof() {
    Canvas1->SetActive(false);
}

}  // namespace game
