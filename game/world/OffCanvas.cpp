#include "game/world/OffCanvas.hpp"

#include "engine/core/registration.hpp"

namespace game {

void OffCanvas::Describe(engine::TypeBuilder<OffCanvas>& t) {
    t.Field("ToDentro", &OffCanvas::ToDentro).Field("Canvas1", &OffCanvas::Canvas1);
}

namespace {
const engine::Registration<OffCanvas> kOffCanvas("OffCanvas");
}  // namespace

}  // namespace game
