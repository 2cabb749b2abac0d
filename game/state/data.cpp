#include "game/state/data.hpp"

#include "engine/core/registration.hpp"

namespace game {
namespace {
const engine::Registration<data> kdata("data");
}
}  // namespace game
