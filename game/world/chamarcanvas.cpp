/*
 * Adds a configurable tag and a close button to TriggerPanel. The button clears the inherited
 * ToDentro flag and does not touch the panel, leaving the base class to hide it.
 */
#include "game/world/chamarcanvas.hpp"

#include "engine/core/registration.hpp"

namespace game {

void chamarcanvas::Describe(engine::TypeBuilder<chamarcanvas>& t) {
    t.Summary(
        "Shows a panel while a collider with its tag is inside; its close button keeps it closed "
        "until the next visit.");
    t.Field("ToDentro", &chamarcanvas::ToDentro)
        .Field("Canvas1", &chamarcanvas::Canvas1)
        .Field("nometag", &chamarcanvas::nometag)
        .Field("desativaracanvas", &chamarcanvas::desativaracanvas)
        .Op("todentrof", &chamarcanvas::todentrof)
        .Op("todentroNAO", &chamarcanvas::todentroNAO);
}

namespace {
const engine::Registration<chamarcanvas> kchamarcanvas("chamarcanvas");
}  // namespace

void chamarcanvas::Start() {
    desativaracanvas->onClick.AddListener(*this, [this] { todentrof(); });
}

void chamarcanvas::todentrof() {
    ToDentro = false;
}

// Has the same effect as todentrof; both names are registered, so a scene binding can use either.
void chamarcanvas::todentroNAO() {
    ToDentro = false;
}

}  // namespace game
