#include "game/world/chamarcanvas.hpp"

#include "engine/core/registration.hpp"

namespace game {

void chamarcanvas::Describe(engine::TypeBuilder<chamarcanvas>& t) {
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

void chamarcanvas::todentroNAO() {
    ToDentro = false;
}

}  // namespace game
