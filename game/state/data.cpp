/*
 * Registers a component with no fields or operations, so scenes can name it "data".
 */
#include "game/state/data.hpp"

#include "engine/core/registration.hpp"

namespace game {

void data::Describe(engine::TypeBuilder<data>& t) {
    t.Summary("A plain marker on the game state's object; no behaviour.");
}

namespace {
const engine::Registration<data> kdata("data");
}
}  // namespace game
