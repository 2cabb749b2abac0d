#include "game/world/chamarcanvas.hpp"

namespace game {

void chamarcanvas::Describe(engine::TypeBuilder<chamarcanvas>& t) {
    t.Field("ToDentro", &chamarcanvas::ToDentro)
        .Field("Canvas1", &chamarcanvas::Canvas1)
        .Field("nometag", &chamarcanvas::nometag)
        .Field("desativaracanvas", &chamarcanvas::desativaracanvas)
        .Op("todentrof", &chamarcanvas::todentrof)
        .Op("todentroNAO", &chamarcanvas::todentroNAO);
}

static const engine::Registration<chamarcanvas> kReg("chamarcanvas");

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
