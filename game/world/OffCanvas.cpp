/*
 * Registers the component and its two fields; the zone tracking and panel switching come from
 * TriggerPanel, to which the class supplies its tag.
 */
#include "game/world/OffCanvas.hpp"

#include "engine/core/registration.hpp"

namespace game {

void OffCanvas::Describe(engine::TypeBuilder<OffCanvas>& t) {
    t.Summary("Shows a panel while the player's vehicle is inside its zone.");
    t.Field("ToDentro", &OffCanvas::ToDentro).Field("Canvas1", &OffCanvas::Canvas1);
}

namespace {
const engine::Registration<OffCanvas> kOffCanvas("OffCanvas");
}  // namespace

}  // namespace game
