#include "game/world/OffCanvas.hpp"

namespace game {

void OffCanvas::Describe(engine::TypeBuilder<OffCanvas>& t) {
    t.Field("ToDentro", &OffCanvas::ToDentro).Field("Canvas1", &OffCanvas::Canvas1);
}

static const engine::Registration<OffCanvas> kReg("OffCanvas");

}  // namespace game
